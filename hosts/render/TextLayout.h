#pragma once

// Lays out label text: UTF-8 decoded, split into paragraphs at line feeds, ordered with the
// Unicode bidirectional algorithm (FriBidi), split into runs of one direction, script and font,
// shaped with HarfBuzz (so Arabic letters take their joined forms), wrapped at spaces inside a
// width and aligned. Runs of each line are placed in visual order, left to right.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/render/Fonts.h"

namespace hosts::render {

enum class Align { Left, Centre, Right, Natural };  // Natural: right for right-to-left paragraphs

struct TextStyle {
    float size = 40;  // pixels per em
    bool bold = false;
    Align align = Align::Natural;
    float box_width = 1000;  // pixels; lines wrap to stay inside
};

struct PlacedGlyph {
    const FontFace* face = nullptr;
    unsigned glyph = 0;         // glyph index in the face
    float x = 0, y = 0;         // pen position on the line's baseline, pixels, y down
    std::uint32_t cluster = 0;  // index of the first code point (in the whole text) it shows
};

struct LaidLine {
    std::vector<PlacedGlyph> glyphs;  // visual order, left to right
    float width = 0;                  // advance width of the line, trailing spaces excluded
    float left = 0;                   // x of the line's start inside the box, by alignment
    float baseline = 0;               // y of the baseline from the box's top
    bool rtl = false;                 // the paragraph's direction
};

struct TextLayout {
    std::vector<LaidLine> lines;
    std::u32string code_points;
    float width = 0;   // widest line
    float height = 0;  // of all lines
    float size = 0;
};

// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string decode_utf8(std::string_view text);
// Appends the code point `c`, encoded as UTF-8.
void append_utf8(std::string& out, char32_t c);

TextLayout layout_text(const Fonts& fonts, std::string_view utf8, const TextStyle& style);

// The characters a layout draws as .notdef (glyph 0, an empty box): those no font on the machine
// has. Each once, in the order the text first has them.
std::u32string missing_characters(const TextLayout& layout);

}  // namespace hosts::render
