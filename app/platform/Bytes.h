#pragma once

// The bytes a file request receives. Growing the vector leaves the new bytes uninitialised, so a
// file can be read straight into its final buffer without a pass that zero-fills it first.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

namespace detail {
// Large blocks are mapped on their own, aligned for huge pages where the system offers them,
// which saves most of the page faults of filling hundreds of megabytes. Throws std::bad_alloc.
void* allocate_bytes(std::size_t size);
void release_bytes(void* block, std::size_t size) noexcept;
}  // namespace detail

template <class T>
struct UninitialisedAllocator {
    using value_type = T;

    UninitialisedAllocator() noexcept = default;
    template <class U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(detail::allocate_bytes(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { detail::release_bytes(p, n * sizeof(T)); }

    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        if constexpr (sizeof...(Args) == 0)
            ::new (static_cast<void*>(p)) U;
        else
            ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    template <class U>
    bool operator==(const UninitialisedAllocator<U>&) const noexcept {
        return true;
    }
};

using Bytes = std::vector<std::uint8_t, UninitialisedAllocator<std::uint8_t>>;

}  // namespace platform
