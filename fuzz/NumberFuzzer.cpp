// The number parsers of scene data and sessions: plain decimal only, and the value is the one
// the C library reads from the same text.

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/NumberText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bool plain = text.find_first_not_of("0123456789.-+eE") == std::string::npos;
    if (const auto i = engine::parse_integer(text)) {
        if (!plain || text.find_first_of(".eE") != std::string::npos) std::abort();
        errno = 0;
        if (std::strtoll(text.c_str(), nullptr, 10) != *i || errno) std::abort();
    }
    if (const auto d = engine::parse_decimal(text)) {
        if (!plain || !std::isfinite(*d)) std::abort();
        if (std::strtod(text.c_str(), nullptr) != *d) std::abort();
    }
    return 0;
}
