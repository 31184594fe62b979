/*
 * Converts colours between float channels and "#RRGGBB" text. The text has no place for alpha:
 * parsing sets it to 1 and formatting drops it.
 */
#include "platform/Types.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
// Clamping keeps the result within two hex digits; 0.5 gives 127.5, which lround takes to 128 (hex
// 80).
int channel(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

std::optional<Colour> Colour::parse_html(std::string_view text) {
    // The exact length keeps the highest index used below, 6, inside the text.
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    int bytes[3];
    for (int i = 0; i < 3; ++i) {
        const int hi = hex_digit(text[1 + 2 * i]), lo = hex_digit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i] = hi * 16 + lo;
    }
    return Colour{bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, 1.0f};
}

std::string Colour::to_html() const { return fmt::format("#{:02X}{:02X}{:02X}", channel(r), channel(g), channel(b)); }

}  // namespace platform
