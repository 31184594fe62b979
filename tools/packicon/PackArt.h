#pragma once

// The pictures inside the add-on packs: pack icons (a shape on a framed tile) and block
// textures (a noisy base with specks). Deterministic: the same arguments give the same pixels.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace packart {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

// Strict "#RRGGBB".
std::optional<Rgb> parse_colour(std::string_view text);

// RGBA pixels, row by row from the top.
struct Picture {
    int size = 0;
    std::vector<std::uint8_t> rgba;
};

struct ItemArt;

enum class Shape { Pickaxe, Ore, Portal, Chair };
std::optional<Shape> parse_shape(std::string_view name);

// A square icon of `size` pixels; without a background the tile is transparent.
Picture icon(Shape shape, std::optional<Rgb> background, Rgb foreground, int size);
// A 16x16 block texture.
Picture block(unsigned seed, Rgb base, Rgb speck);
// A 16x16 item texture from the item's pixel art (ItemArt.h).
Picture item(const ItemArt& art);

// Throws std::runtime_error naming the file when it cannot be written.
void save_png(const Picture& picture, const std::string& path);

}  // namespace packart
