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

TextureCache::~TextureCache() {
    for (auto& [path, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

void TextureCache::load(const std::string& path, Entry& e, int w, int h) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
    e.shrink = 1;
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) return;
    e.image_w = surface->w;
    e.image_h = surface->h;
    if (const int shrink = shrink_for(e.image_w, e.image_h, w, h); shrink > 1) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        for (int k = 1; argb && k < shrink; k *= 2) {
            SDL_Surface* half = halved(argb);
            SDL_FreeSurface(argb);
            argb = half;
        }
        // Without the memory to shrink it, the picture is drawn at full size.
        if (argb) {
            SDL_FreeSurface(surface);
            surface = argb;
            e.shrink = shrink;
        }
    }
    e.opaque = covers(surface);
    e.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
}

void TextureCache::drop(std::map<std::string, Entry>::iterator it) {
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    entries_.erase(it);
}

void TextureCache::tint(SDL_Texture* texture, const std::string& path, Uint8 r, Uint8 g, Uint8 b, Uint8 a) const {
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    auto it = entries_.find(path);
    const bool opaque = it != entries_.end() && it->second.opaque && a == 0xFF;
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

SDL_Texture* TextureCache::get(const std::string& path, int w, int h, std::uint64_t frame) {
    auto [it, fresh] = entries_.try_emplace(path);
    Entry& e = it->second;
    // A new picture, or one drawn larger than its texture holds.
    if (fresh || (e.texture && shrink_for(e.image_w, e.image_h, w, h) < e.shrink)) load(path, e, w, h);
    e.used = frame;
    return e.texture;
}

void TextureCache::release_unused(const std::set<std::string>& kept, std::uint64_t frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto next = std::next(it);
        if (it->second.used < frame && !kept.count(it->first)) drop(it);
        it = next;
    }
}

void TextureCache::trim(std::uint64_t frame) {
    std::vector<std::map<std::string, Entry>::iterator> idle;
    std::size_t bytes = 0;
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->second.used + 1 < frame) {
            idle.push_back(it);
            bytes += it->second.bytes();
        }
    if (bytes <= idle_budget) return;
    std::sort(idle.begin(), idle.end(), [](auto a, auto b) { return a->second.used < b->second.used; });
    for (auto it : idle) {
        if (bytes <= idle_budget) break;
        bytes -= it->second.bytes();
        drop(it);
    }
}

std::size_t TextureCache::bytes() const {
    std::size_t total = 0;
    for (const auto& [path, e] : entries_)
        if (e.texture) total += e.bytes();
    return total;
}

}  // namespace hosts::render
