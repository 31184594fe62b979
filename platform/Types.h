#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct Vec2 {
    float x = 0, y = 0;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend bool operator==(const Vec3&, const Vec3&) = default;
};

// RGBA, each channel 0..1.
struct Colour {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Colour&, const Colour&) = default;

    // Strict "#RRGGBB" (opacity full); anything else gives no colour.
    static std::optional<Colour> parse_html(std::string_view text);
    // "#RRGGBB" of the rounded channels.
    std::string to_html() const;
};

}  // namespace platform
