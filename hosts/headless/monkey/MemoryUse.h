#pragma once

// How much memory the process holds, for the monkey's check that a long run stays flat: the
// heap in use (what the allocator has handed out and not had back), which unlike resident
// memory neither keeps freed pages nor, under AddressSanitizer, counts its quarantine.

#include <cstddef>

namespace hosts::headless::monkey {

// Bytes of heap in use now.
std::size_t heap_in_use();
// The most resident memory the process has had so far, in bytes; 0 when it cannot be read.
std::size_t peak_resident();

}  // namespace hosts::headless::monkey
