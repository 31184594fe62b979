#include "hosts/render/TextRaster.h"

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <cmath>

namespace hosts::render {

const TextRaster::GlyphImage& TextRaster::glyph(const FontFace& face, unsigned index, float size) {
    const int size_26_6 = int(std::lround(size * 64.0f));
    auto key = std::make_tuple(&face, index, size_26_6);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    GlyphImage image;
    FT_Face ft = face.ft_face();
    if (FT_Set_Char_Size(ft, 0, size_26_6, 72, 72) == 0 &&
        FT_Load_Glyph(ft, index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) == 0) {
        if (face.synthetic_bold()) FT_GlyphSlot_Embolden(ft->glyph);
        if (FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_Bitmap& bitmap = ft->glyph->bitmap;
            image.left = ft->glyph->bitmap_left;
            image.top = ft->glyph->bitmap_top;
            image.width = int(bitmap.width);
            image.height = int(bitmap.rows);
            image.coverage.resize(std::size_t(image.width) * std::size_t(image.height));
            for (int y = 0; y < image.height; ++y)
                for (int x = 0; x < image.width; ++x)
                    image.coverage[std::size_t(y * image.width + x)] =
                        bitmap.buffer[std::ptrdiff_t(y) * bitmap.pitch + x];
        }
    }
    return cache_.emplace(key, std::move(image)).first->second;
}

SDL_Surface* TextRaster::rasterize(const TextLayout& layout, float box_width) {
    bool any = false;
    for (const auto& line : layout.lines) any = any || !line.glyphs.empty();
    int width = int(std::ceil(box_width > 0 ? box_width : layout.width));
    int height = int(std::ceil(layout.height));
    if (!any || width <= 0 || height <= 0) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, 0x00FFFFFFu);
    auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
    const int stride = surface->pitch / 4;
    for (const auto& line : layout.lines) {
        for (const auto& g : line.glyphs) {
            const GlyphImage& image = glyph(*g.face, g.glyph, layout.size);
            int ox = int(std::lround(line.left + g.x)) + image.left;
            int oy = int(std::lround(line.baseline + g.y)) - image.top;
            for (int y = 0; y < image.height; ++y) {
                int py = oy + y;
                if (py < 0 || py >= height) continue;
                for (int x = 0; x < image.width; ++x) {
                    int px = ox + x;
                    if (px < 0 || px >= width) continue;
                    std::uint32_t c = image.coverage[std::size_t(y * image.width + x)];
                    if (!c) continue;
                    std::uint32_t& p = pixels[py * stride + px];
                    std::uint32_t a = p >> 24;
                    a = a + c * (255 - a) / 255;  // coverage composited "over"
                    p = (a << 24) | 0x00FFFFFFu;
                }
            }
        }
    }
    return surface;
}

}  // namespace hosts::render
