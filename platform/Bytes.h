#pragma once

// The bytes a file request receives. They live in memory of their own, which grows without being
// zero-filled first (a file is read straight into its final place), or, for a large local file,
// in a read-only mapping of the file itself, which costs no copy at all.

#include <cstddef>
#include <cstdint>

namespace platform {

class Bytes {
public:
    Bytes() = default;
    Bytes(const std::uint8_t* data, std::size_t size);
    Bytes(Bytes&& other) noexcept;
    Bytes& operator=(Bytes&& other) noexcept;
    Bytes(const Bytes&) = delete;
    Bytes& operator=(const Bytes&) = delete;
    ~Bytes();

    // The first `size` bytes of the open file `fd`, mapped read-only; empty Bytes when the file
    // cannot be mapped.
    static Bytes map(int fd, std::size_t size);

    const std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    bool empty() const { return size_ == 0; }
    bool mapped() const { return mapped_; }
    const std::uint8_t* begin() const { return data_; }
    const std::uint8_t* end() const { return data_ + size_; }
    std::uint8_t operator[](std::size_t i) const { return data_[i]; }

    // Growing and filling; not for mapped bytes. Throw std::bad_alloc when memory runs out.
    std::uint8_t* writable() { return data_; }
    void reserve(std::size_t capacity);
    // New bytes are left as they are, not zero-filled.
    void resize(std::size_t size);
    void append(const void* data, std::size_t size);
    void clear();

private:
    void release() noexcept;

    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    bool mapped_ = false;
};

}  // namespace platform
