/*
 * Draws a text layout into an 8-bit mask, thickens such a mask for an outline, and turns a mask
 * into an SDL surface. rasterize places cached glyph images on whole pixels, finds the box around
 * their ink, composites them into it and only then trims the cache, since it holds pointers into
 * it until the end. The masks keep their offset from the layout's box, so a dilated one, which
 * starts further up and left, still lines up with its source.
 */
#include "hosts/render/TextRaster.h"

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <climits>
#include <cmath>

namespace hosts::render {

const TextRaster::GlyphImage& TextRaster::glyph(const FontFace& face, unsigned index, float size) {
    // Sizes are in 64ths of a pixel, as FreeType takes them: 40 gives 2560. Sizes that round to
    // the same value share an image.
    const int size_26_6 = int(std::lround(size * 64.0f));
    const auto key = std::make_tuple(&face, index, size_26_6);
    if (const GlyphImage* cached = glyphs_.find(key, texts_)) return *cached;
    GlyphImage image;
    FT_Face ft = face.ft_face();
    // At 72 dpi a point is a pixel. Bitmap strikes are refused so that there is an outline to
    // embolden. If a step fails, the image stays empty and is cached like that, so the glyph draws
    // nothing.
    if (FT_Set_Char_Size(ft, 0, size_26_6, 72, 72) == 0 &&
        FT_Load_Glyph(ft, index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) == 0) {
        if (face.synthetic_bold()) FT_GlyphSlot_Embolden(ft->glyph);
        if (FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_Bitmap& bitmap = ft->glyph->bitmap;
            image.left = ft->glyph->bitmap_left;
            image.top = ft->glyph->bitmap_top;
            image.width = int(bitmap.width);
            image.height = int(bitmap.rows);
            // The bitmap belongs to the face's glyph slot, which the next load overwrites, so it
            // is copied, with rows packed to `width` whatever FreeType's pitch.
            image.coverage.resize(std::size_t(image.width) * std::size_t(image.height));
            for (int y = 0; y < image.height; ++y)
                for (int x = 0; x < image.width; ++x)
                    image.coverage[std::size_t(y * image.width + x)] =
                        bitmap.buffer[std::ptrdiff_t(y) * bitmap.pitch + x];
        }
    }
    // The entry's own size beside its pixels (the cache's order and index, each with the key): a
    // glyph without ink (a space) costs that much too.
    const std::size_t bytes = image.coverage.size() + sizeof(GlyphImage) + 192;
    return glyphs_.put(key, std::move(image), bytes, texts_);
}

common::CacheUse TextRaster::use() const {
    return common::CacheUse{"glyph images", glyphs_.bytes(), glyphs_.bytes_used_since(texts_), glyphs_.budget()};
}

TextImage TextRaster::rasterize(const TextLayout& layout, RowBand rows) {
    struct Placed {
        const GlyphImage* image;
        int x, y;  // top-left from the box's corner
    };
    // Advanced before the lookups, so that this text's glyphs carry the newest time.
    ++texts_;
    std::vector<Placed> placed;
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    for (const auto& line : layout.lines)
        for (const auto& g : line.glyphs) {
            const GlyphImage& image = glyph(*g.face, g.glyph, layout.size);
            if (image.width <= 0 || image.height <= 0) continue;
            // The pen is rounded to whole pixels, so one cached image serves every position.
            const int x = int(std::lround(line.left + g.x)) + image.left;
            const int y = int(std::lround(line.baseline + g.y)) - image.top;
            // A glyph that touches the band is kept whole, so the mask can reach past `rows`.
            if (y >= rows.bottom || y + image.height <= rows.top) continue;
            placed.push_back({&image, x, y});
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x + image.width);
            y1 = std::max(y1, y + image.height);
        }
    TextImage out;
    if (!placed.empty()) {
        out.x = x0;
        out.y = y0;
        out.width = x1 - x0;
        out.height = y1 - y0;
        out.coverage.assign(std::size_t(out.width) * std::size_t(out.height), 0);
        for (const Placed& p : placed) {
            const GlyphImage& g = *p.image;
            for (int y = 0; y < g.height; ++y) {
                std::uint8_t* row = &out.coverage[std::size_t((p.y - y0 + y) * out.width + (p.x - x0))];
                const std::uint8_t* src = &g.coverage[std::size_t(y * g.width)];
                for (int x = 0; x < g.width; ++x) {
                    const unsigned c = src[x], a = row[x];
                    // Two overlapping pixels of 128 give 128 + 63 = 191; the sum never passes 255.
                    row[x] = std::uint8_t(a + c * (255 - a) / 255);  // coverage composited "over"
                }
            }
        }
    }
    // The glyphs placed are no longer pointed to: the cache may let the oldest go.
    glyphs_.trim(texts_);
    return out;
}

TextImage dilate(const TextImage& image, float radius) {
    if (image.empty() || radius <= 0) return image;
    // The margin on each side holds the pen's whole reach, so the writes below need no bounds
    // checks.
    const int r = int(std::ceil(radius));
    TextImage out;
    out.x = image.x - r;
    out.y = image.y - r;
    out.width = image.width + 2 * r;
    out.height = image.height + 2 * r;
    out.coverage.assign(std::size_t(out.width) * std::size_t(out.height), 0);
    // The pen: per offset, how much of a pixel at that distance the round pen covers, in 256ths.
    struct Tap {
        int offset;  // in the output's pixels
        int weight;
    };
    std::vector<Tap> pen;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            // The edge fades over one pixel. With radius 2, offsets at distance 0 and 1 weigh 256,
            // at distance 2 they weigh 128, and (1, 2), at 2.24, weighs 68.
            const float w = std::clamp(radius + 0.5f - std::hypot(float(dx), float(dy)), 0.0f, 1.0f);
            if (w > 0) pen.push_back({dy * out.width + dx, int(std::lround(w * 256))});
        }
    std::uint8_t* const o = out.coverage.data();
    const int w = image.width, h = image.height;
    const std::uint8_t* const in = image.coverage.data();
    // A fully covered pixel whose four neighbours are fully covered adds nothing but itself:
    // towards any other point, one of its neighbours is nearer and as dark.
    auto inside = [&](int x, int y) {
        return x > 0 && y > 0 && x + 1 < w && y + 1 < h && in[y * w + x - 1] == 0xFF && in[y * w + x + 1] == 0xFF &&
               in[(y - 1) * w + x] == 0xFF && in[(y + 1) * w + x] == 0xFF;
    };
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = in + std::size_t(y) * std::size_t(w);
        std::uint8_t* centre = o + std::size_t(y + r) * std::size_t(out.width) + std::size_t(r);
        for (int x = 0; x < w; ++x) {
            const int c = row[x];
            if (c == 0) continue;
            // From radius 0.5 up the pen's centre has full weight, so writing 0xFF is what the
            // full loop would leave here.
            if (c == 0xFF && radius >= 0.5f && inside(x, y)) {
                centre[x] = 0xFF;
                continue;
            }
            for (const Tap *t = pen.data(), *end = t + pen.size(); t != end; ++t) {
                // Adding 128 rounds to nearest; a weight of 256 gives back c exactly.
                const int v = (c * t->weight + 128) >> 8;
                std::uint8_t& at = centre[x + t->offset];
                // Keeps the darkest tap and does not add them up, so overlapping strokes do not
                // thicken the soft edge and the order of pixels does not matter.
                if (v > at) at = std::uint8_t(v);
            }
        }
    }
    return out;
}

SDL_Surface* to_surface(const TextImage& image) {
    if (image.empty()) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    for (int y = 0; y < image.height; ++y) {
        // Surface rows are `pitch` bytes apart, which can be more than width * 4, while mask rows
        // are packed.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < image.width; ++x)
            row[x] = (std::uint32_t(image.coverage[std::size_t(y * image.width + x)]) << 24) | 0x00FFFFFFu;
    }
    return surface;
}

}  // namespace hosts::render
