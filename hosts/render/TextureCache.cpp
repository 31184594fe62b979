#include "hosts/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <vector>

namespace hosts::render {

namespace {

// How many times (a power of two) an image of iw x ih can be halved and still cover w x h.
int shrink_for(int iw, int ih, int w, int h) {
    if (w <= 0 || h <= 0) return 1;
    int k = 1;
    while (k < 64 && iw / (2 * k) >= w && ih / (2 * k) >= h) k *= 2;
    return k;
}

// An ARGB8888 surface at half the size, each pixel the mean of a 2x2 block with the colours
// weighted by alpha, so clear pixels lend the edges no colour.
SDL_Surface* halved(const SDL_Surface* s) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, s->w / 2, s->h / 2, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    auto row = [](const SDL_Surface* f, int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(f->pixels) + std::ptrdiff_t(y) * f->pitch);
    };
    for (int y = 0; y < out->h; ++y) {
        const Uint32* a = row(s, 2 * y);
        const Uint32* b = row(s, 2 * y + 1);
        auto* o = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + std::ptrdiff_t(y) * out->pitch);
        for (int x = 0; x < out->w; ++x) {
            Uint32 alpha = 0, r = 0, g = 0, bl = 0;
            for (Uint32 p : {a[2 * x], a[2 * x + 1], b[2 * x], b[2 * x + 1]}) {
                const Uint32 pa = p >> 24;
                alpha += pa;
                r += ((p >> 16) & 0xFF) * pa;
                g += ((p >> 8) & 0xFF) * pa;
                bl += (p & 0xFF) * pa;
            }
            o[x] = alpha == 0 ? 0
                              : ((alpha + 2) / 4) << 24 | ((r + alpha / 2) / alpha) << 16 |
                                    ((g + alpha / 2) / alpha) << 8 | ((bl + alpha / 2) / alpha);
        }
    }
    return out;
}

// Mirrors an ARGB8888 surface left to right, in place.
void mirror(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + std::ptrdiff_t(y) * s->pitch);
        std::reverse(row, row + s->w);
    }
}

// Whether every pixel of a surface covers what is under it: drawn without blending, it costs a
// copy instead of a blend per pixel (most of a full-screen background's cost on a software
// renderer).
bool covers(SDL_Surface* s) {
    if (!s->format->Amask)
        return s->format->palette == nullptr || s->format->palette->ncolors == 0 || !SDL_HasColorKey(s);
    SDL_Surface* argb =
        s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return false;
    bool all = true;
    for (int y = 0; y < argb->h && all; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + std::ptrdiff_t(y) * argb->pitch);
        for (int x = 0; x < argb->w && all; ++x) all = (row[x] >> 24) == 0xFF;
    }
    if (argb != s) SDL_FreeSurface(argb);
    return all;
}

}  // namespace

void DestroyTexture::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }

TextureCache::Entry TextureCache::load(const std::string& path, int w, int h, bool mirrored) const {
    Entry e;
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) return e;
    e.image_w = surface->w;
    e.image_h = surface->h;
    const int shrink = shrink_for(e.image_w, e.image_h, w, h);
    if (shrink > 1 || mirrored) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        for (int k = 1; argb && k < shrink; k *= 2) {
            SDL_Surface* half = halved(argb);
            SDL_FreeSurface(argb);
            argb = half;
        }
        if (argb && mirrored) mirror(argb);
        // Without the memory to shrink or mirror it, the file cannot be drawn as asked.
        SDL_FreeSurface(surface);
        if (!argb) return Entry{};
        surface = argb;
        e.shrink = shrink;
    }
    e.opaque = covers(surface);
    e.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface));
    SDL_FreeSurface(surface);
    if (e.texture) SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
    return e;
}

void TextureCache::tint(SDL_Texture* texture, const std::string& path, bool mirrored, Uint8 r, Uint8 g, Uint8 b,
                        Uint8 a) const {
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    const Entry* e = entries_.peek({path, mirrored});
    SDL_SetTextureBlendMode(texture, e && e->opaque && a == 0xFF ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

SDL_Texture* TextureCache::get(const std::string& path, int w, int h, std::uint64_t frame, bool mirrored) {
    const std::pair<std::string, bool> key{path, mirrored};
    Entry* e = entries_.find(key, frame);
    // A new picture, or one drawn larger than its texture holds.
    if (!e || (e->texture && shrink_for(e->image_w, e->image_h, w, h) < e->shrink)) {
        Entry loaded = load(path, w, h, mirrored);
        // Its pixels, and what holds them: the path twice (the cache's order and its index), the
        // entry and the renderer's own structures.
        const std::size_t bytes = loaded.bytes() + 2 * path.size() + 512;
        e = &entries_.put(key, std::move(loaded), bytes, frame);
    }
    return e->texture.get();
}

void TextureCache::release_unused(const std::set<std::string>& kept, std::uint64_t frame) {
    entries_.erase_if([&](const std::pair<std::string, bool>& key, const Entry&, std::uint64_t used) {
        return used < frame && !kept.count(key.first);
    });
}

common::CacheUse TextureCache::use(std::uint64_t frame) const {
    return common::CacheUse{"image textures", entries_.bytes(), entries_.bytes_used_since(frame), entries_.budget()};
}

}  // namespace hosts::render
