#pragma once

// Turns a text layout into pixels: FreeType glyph images composited into a white surface whose
// alpha is the coverage, so one texture can be tinted to any label colour.

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "hosts/render/TextLayout.h"

struct SDL_Surface;

namespace hosts::render {

class TextRaster {
public:
    // A new ARGB8888 surface of box_width x layout height (the caller frees it), or null when
    // the layout shows nothing.
    SDL_Surface* rasterize(const TextLayout& layout, float box_width);

private:
    struct GlyphImage {
        int left = 0, top = 0, width = 0, height = 0;
        std::vector<std::uint8_t> coverage;
    };
    const GlyphImage& glyph(const FontFace& face, unsigned index, float size);
    std::map<std::tuple<const FontFace*, unsigned, int>, GlyphImage> cache_;
};

}  // namespace hosts::render
