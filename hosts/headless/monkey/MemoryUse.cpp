/*
 * Asks the allocator, or AddressSanitizer's runtime in a build with it, for the heap in use, and
 * Linux's proc file system for the peak.
 */
#include "hosts/headless/monkey/MemoryUse.h"

#include <malloc.h>

#include <fstream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define MODSHELF_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MODSHELF_ASAN 1
#endif
#endif

#ifdef MODSHELF_ASAN
// The sanitizer runtime's own count (GCC ships no header that declares it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace hosts::headless::monkey {

std::size_t heap_in_use() {
#ifdef MODSHELF_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 m = mallinfo2();
    // glibc counts separately mapped blocks in hblkhd and not in uordblks.
    return m.uordblks + m.hblkhd;
#endif
}

std::size_t peak_resident() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::size_t(std::stoull(line.substr(6))) * 1024;
    // The figure is in kB, so 2048 there gives 2097152 bytes.
    return 0;
}

}  // namespace hosts::headless::monkey
