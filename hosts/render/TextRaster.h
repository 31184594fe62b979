#pragma once

// Turns a text layout into coverage: FreeType glyph images composited into one 8-bit mask, so
// one texture can be tinted to any label colour. The mask is as large as the ink of the shaped
// glyphs (marks below the line, tall accents, tails that leave the advance), not the line box,
// and it says where it sits against the layout's box, so baselines stay where layout put them.

#include <climits>
#include <cstdint>
#include <tuple>
#include <vector>

#include "hosts/common/DrawingMemory.h"
#include "hosts/render/LruCache.h"
#include "hosts/render/TextLayout.h"

struct SDL_Surface;

namespace hosts::render {

// An 8-bit coverage mask placed against a layout box: its top-left pixel is at (x, y) from the
// box's top-left corner (either may be negative: ink above the first line or left of the box).
struct TextImage {
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<std::uint8_t> coverage;  // rows of `width`, top first

    bool empty() const { return width <= 0 || height <= 0; }
    std::uint8_t at(int px, int py) const {  // 0 outside the mask; px, py from the box's corner
        px -= x;
        py -= y;
        return px < 0 || py < 0 || px >= width || py >= height ? 0 : coverage[std::size_t(py * width + px)];
    }
};

// The mask grown by `radius` pixels in every direction (a round, anti-aliased pen), for an
// outline drawn under the text.
TextImage dilate(const TextImage& image, float radius);

// A new ARGB8888 surface, white, with the mask as its alpha (the caller frees it); null when
// the mask is empty or the surface cannot be made.
SDL_Surface* to_surface(const TextImage& image);

// Rows of a layout box, top included, bottom not; by default all of them.
struct RowBand {
    int top = INT_MIN, bottom = INT_MAX;
};

// Glyph images are cached by face, glyph and pixel size within a byte budget, those used
// longest ago going first: every size a text is drawn at (each screen shape, each text size)
// brings its own, so without the budget they would pile up.
class TextRaster {
public:
    // Glyph images kept: every letter of the five languages at a dozen sizes of a large phone.
    static constexpr std::size_t default_budget = std::size_t(4) << 20;

    explicit TextRaster(std::size_t budget = default_budget) : glyphs_(budget) {}

    // The mask of every glyph of the layout that has ink in `rows`, placed against the layout's
    // box; empty when the layout shows nothing there.
    TextImage rasterize(const TextLayout& layout, RowBand rows = {});

    // What the glyph cache holds against its budget (hot: the glyphs of the last text).
    common::CacheUse use() const;

private:
    struct GlyphImage {
        int left = 0, top = 0, width = 0, height = 0;  // from the pen position, y up for `top`
        std::vector<std::uint8_t> coverage;
    };
    // FreeType's image of one glyph at a size, emboldened for synthetic bold faces; valid until
    // the cache is trimmed at the end of the rasterize call.
    const GlyphImage& glyph(const FontFace& face, unsigned index, float size);

    LruCache<std::tuple<const FontFace*, unsigned, int>, GlyphImage> glyphs_;
    std::uint64_t texts_ = 0;  // rasterize calls so far: the cache's clock
};

}  // namespace hosts::render
