#pragma once

// The limits every file request is held to, so that no file or server can hold one hostage:
// a size over which a body is refused before it is held, and, for transfers over the network, a
// least rate below which a transfer is cut and a time after which any transfer is cut.

#include <cstdint>

namespace services::files {

struct FetchLimits {
    std::uint64_t max_body_bytes;        // larger files and bodies are refused
    std::uint64_t stall_bytes_a_second;  // fewer bytes than this a second...
    double stall_seconds;                // ...for this long cut a transfer
    double total_seconds;                // no transfer runs longer than this

    // The build settings (MODSHELF_FETCH_*).
    static FetchLimits defaults();
};

}  // namespace services::files
