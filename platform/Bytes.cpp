/*
 * Manages one growable block of bytes that comes from the heap, from an anonymous mapping or from
 * a read-only file mapping. Growth goes through reserve, which moves the contents into a new
 * block, and every block is given back through release. Nothing records heap or anonymous origin:
 * deallocate works it out from the capacity, so capacity_ must stay exactly the size passed to
 * allocate.
 */
#include "platform/Bytes.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

namespace platform {
namespace {

constexpr std::size_t huge_page = std::size_t(2) << 20;
// Smaller blocks come from the ordinary heap.
constexpr std::size_t mapped_from = std::size_t(8) << 20;

// Rounds up to whole huge pages: 9 MiB becomes 10 MiB, and 10 MiB stays as it is.
std::size_t mapped_length(std::size_t size) { return (size + huge_page - 1) & ~(huge_page - 1); }

// Large blocks are mapped on their own, aligned for huge pages where the system offers them,
// which saves most of the page faults of filling hundreds of megabytes.
std::uint8_t* allocate(std::size_t size) {
    if (size < mapped_from) return static_cast<std::uint8_t*>(::operator new(size));
    if (size > SIZE_MAX - 2 * huge_page) throw std::bad_alloc();
    // One huge page more than needed, with the ends cut off so the block starts on a huge-page
    // boundary: only a mapping aligned that way is reliably backed by huge pages.
    std::size_t length = mapped_length(size);
    void* mapped = ::mmap(nullptr, length + huge_page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    auto begin = reinterpret_cast<std::uintptr_t>(mapped);
    // With a length of 10 MiB and a mapping from 3 to 15 MiB, the block starts at 4 MiB; 3 to 4
    // and 14 to 15 are unmapped.
    std::uintptr_t aligned = (begin + huge_page - 1) & ~std::uintptr_t(huge_page - 1);
    if (aligned > begin) ::munmap(mapped, aligned - begin);
    if (std::uintptr_t end = begin + length + huge_page; end > aligned + length)
        ::munmap(reinterpret_cast<void*>(aligned + length), end - (aligned + length));
    ::madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
    return reinterpret_cast<std::uint8_t*>(aligned);
}

void deallocate(std::uint8_t* block, std::size_t size) noexcept {
    if (!block) return;
    if (size < mapped_from)
        ::operator delete(block);
    else
        ::munmap(block, mapped_length(size));
}

}  // namespace

Bytes::Bytes(const std::uint8_t* data, std::size_t size) { append(data, size); }

Bytes::Bytes(Bytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)),
      mapped_(std::exchange(other.mapped_, false)) {}

Bytes& Bytes::operator=(Bytes&& other) noexcept {
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        mapped_ = std::exchange(other.mapped_, false);
    }
    return *this;
}

Bytes::~Bytes() { release(); }

void Bytes::release() noexcept {
    if (mapped_)
        ::munmap(data_, capacity_);
    else
        deallocate(data_, capacity_);
    data_ = nullptr;
    size_ = capacity_ = 0;
    mapped_ = false;
}

// A zero size returns early because mmap rejects empty mappings. The mapping outlives fd, which
// may be closed afterwards.
Bytes Bytes::map(int fd, std::size_t size) {
    Bytes bytes;
    if (size == 0) return bytes;
    void* view = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (view == MAP_FAILED) return bytes;
    bytes.data_ = static_cast<std::uint8_t*>(view);
    bytes.size_ = bytes.capacity_ = size;
    bytes.mapped_ = true;
    return bytes;
}

void Bytes::reserve(std::size_t capacity) {
    if (capacity <= capacity_) return;
    // Allocating before releasing leaves the old contents intact if this throws. The size is saved
    // below because release resets it.
    std::uint8_t* block = allocate(capacity);
    if (size_) std::memcpy(block, data_, size_);
    std::size_t size = size_;
    release();
    data_ = block;
    size_ = size;
    capacity_ = capacity;
}

void Bytes::resize(std::size_t size) {
    if (size > capacity_) reserve(size);
    size_ = size;
}

void Bytes::append(const void* data, std::size_t size) {
    if (size == 0) return;
    if (size > SIZE_MAX / 2 - size_) throw std::bad_alloc();
    // At least doubling keeps repeated small appends cheap: with 90 of 100 bytes used, adding 20
    // reserves 200, adding 150 reserves 240.
    if (size > capacity_ - size_) reserve(std::max(size_ + size, capacity_ * 2));
    std::memcpy(data_ + size_, data, size);
    size_ += size;
}

void Bytes::clear() {
    // A file mapping cannot be written to, so it is dropped; an owned block is kept for refilling.
    if (mapped_) release();
    size_ = 0;
}

}  // namespace platform
