#include "app/platform/Bytes.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace platform::detail {
namespace {

constexpr std::size_t huge_page = std::size_t(2) << 20;
// Below this, the ordinary heap.
constexpr std::size_t mapped_from = std::size_t(8) << 20;

// Rounds up to whole huge pages: 9 MiB becomes 10 MiB, and 10 MiB stays.
std::size_t mapped_length(std::size_t size) { return (size + huge_page - 1) & ~(huge_page - 1); }

}  // namespace

void* allocate_bytes(std::size_t size) {
    if (size < mapped_from) return ::operator new(size);
    if (size > SIZE_MAX - 2 * huge_page) throw std::bad_alloc();
    // Map one huge page more than needed and cut the ends off, so the block starts on a huge-page
    // boundary: only a mapping aligned that way is reliably backed by huge pages.
    std::size_t length = mapped_length(size);
    void* mapped = ::mmap(nullptr, length + huge_page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    auto begin = reinterpret_cast<std::uintptr_t>(mapped);
    std::uintptr_t aligned = (begin + huge_page - 1) & ~std::uintptr_t(huge_page - 1);
    if (aligned > begin) ::munmap(mapped, aligned - begin);
    if (std::uintptr_t end = begin + length + huge_page; end > aligned + length)
        ::munmap(reinterpret_cast<void*>(aligned + length), end - (aligned + length));
    ::madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void release_bytes(void* block, std::size_t size) noexcept {
    if (size < mapped_from)
        ::operator delete(block);
    else
        ::munmap(block, mapped_length(size));
}

}  // namespace platform::detail
