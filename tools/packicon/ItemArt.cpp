/*
 * Keeps three item pictures as rows of text and finds them by name. A caller gets a picture from
 * item_art, walks its rows and passes each character to colour, which gives the pixel's colour or
 * none. The pictures are constants that live as long as the program, so the returned pointers stay
 * valid and must not be freed.
 */
#include "tools/packicon/ItemArt.h"

#include <utility>

namespace packart {

namespace {

// k outline; w W wood light and dark; i I iron light and dark; L highlight.
constexpr std::pair<char, std::uint32_t> palette[] = {
    {'k', 0x1B1B1B}, {'w', 0x8B5E34}, {'W', 0x5C3B1E}, {'i', 0xD9DEE3}, {'I', 0x8E959C}, {'L', 0xFFFFFF},
};

// Every row must be 16 characters long; the array type limits the number of rows but does not
// check their length.
const ItemArt hammer{{
    "................",
    "......kkkkkk....",
    ".....kiiiiiIk...",
    "....kiLiiiiIIk..",
    "....kiiiiiiIIk..",
    "....kiiiiiIIIk..",
    ".....kIIIIIIk...",
    "......kkwWkk....",
    ".......kwWk.....",
    "......kwWk......",
    ".....kwWk.......",
    "....kwWk........",
    "...kwWk.........",
    "..kwWk..........",
    "..kWk...........",
    "...k............",
}};

const ItemArt excavator{{
    "................",
    ".........kkkk...",
    "........kiiiIk..",
    ".......kiLiiIIk.",
    ".......kiiiiIIk.",
    "........kiiIIk..",
    ".......kwkIIk...",
    "......kwWkkk....",
    ".....kwWk.......",
    "....kwWk........",
    "...kwWk.........",
    "..kwWk..........",
    ".kwWk...........",
    ".kWk............",
    "..k.............",
    "................",
}};

const ItemArt lumber_axe{{
    "................",
    ".......kkkk.....",
    "......kiiiIk....",
    ".....kiLiiIIk...",
    "....kiiiiiIIk...",
    "....kiiiikwWk...",
    "....kiiIkwWk....",
    ".....kIkwWk.....",
    "......kwWk......",
    ".....kwWk.......",
    "....kwWk........",
    "...kwWk.........",
    "..kwWk..........",
    ".kwWk...........",
    ".kWk............",
    "..k.............",
}};

}  // namespace

// Case matters: 'w' gives 0x8B5E34 and 'W' the darker 0x5C3B1E.
std::optional<std::uint32_t> ItemArt::colour(char c) const {
    for (const auto& [key, rgb] : palette)
        if (key == c) return rgb;
    return std::nullopt;
}

// Names must match exactly. New art needs its own line here to be found.
const ItemArt* item_art(std::string_view name) {
    if (name == "hammer") return &hammer;
    if (name == "excavator") return &excavator;
    if (name == "lumber_axe") return &lumber_axe;
    return nullptr;
}

}  // namespace packart
