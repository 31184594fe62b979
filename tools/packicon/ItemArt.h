#pragma once

// Pixel art of the items the add-on packs add, 16x16 as the game draws item icons. The packs'
// item textures and the app's screenshots of those items are drawn from the same rows.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace packart {

struct ItemArt {
    std::array<std::string_view, 16> rows;  // one character a pixel, '.' transparent
    // 0xRRGGBB of a palette character; none for '.' and for characters the palette lacks.
    std::optional<std::uint32_t> colour(char c) const;
};

// The art by its item name (hammer, excavator, lumber_axe); none when unknown.
const ItemArt* item_art(std::string_view name);

}  // namespace packart
