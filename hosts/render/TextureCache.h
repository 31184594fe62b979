#pragma once

// The renderer's images as textures, and how long and at what size they are kept:
//   - an image drawn at half its size or less is held at the size it is drawn at (halved as
//     often as that allows, each step the mean of 2x2 pixels), and made again at full detail
//     once it is drawn larger: a thumbnail of a large picture costs a thumbnail's memory;
//   - all of them are kept within a byte budget, those drawn longest ago going first (what the
//     frame just drawn used always stays), so that going back to a screen seen a moment ago
//     needs no decoding;
//   - once a new scene is on screen, what only the scenes before it drew goes at once;
//   - a picture can be held mirrored, for renderers that mirror in software: drawing a mirrored
//     copy costs nothing, where mirroring it at every draw costs several buffers of its size.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "hosts/common/DrawingMemory.h"
#include "hosts/render/LruCache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace hosts::render {

struct DestroyTexture {
    void operator()(SDL_Texture* texture) const;
};
using TexturePtr = std::unique_ptr<SDL_Texture, DestroyTexture>;

class TextureCache {
public:
    // Bytes of image textures kept: the backdrop and every picture of a few screens at the size
    // of a large phone (what one frame draws is kept even when it is more).
    static constexpr std::size_t default_budget = std::size_t(32) << 20;

    explicit TextureCache(SDL_Renderer* renderer, std::size_t budget = default_budget)
        : renderer_(renderer), entries_(budget) {}
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of the image file `path` (mirrored left to right when asked) to draw into
    // `w` x `h` output pixels in frame `frame` (0 x 0: at full size, as sliced images need);
    // null when the file cannot be drawn.
    SDL_Texture* get(const std::string& path, int w, int h, std::uint64_t frame, bool mirrored = false);
    // Sets the colour a texture of `path` is drawn in, and draws it without blending when the
    // picture and the colour are both opaque.
    void tint(SDL_Texture* texture, const std::string& path, bool mirrored, std::uint8_t r, std::uint8_t g,
              std::uint8_t b, std::uint8_t a) const;
    // Releases the textures frame `frame` did not use, except those of the paths in `kept`.
    void release_unused(const std::set<std::string>& kept, std::uint64_t frame);
    // Once frame `frame` is drawn: the textures drawn longest ago go until the rest fits the
    // budget; none that frame drew.
    void trim(std::uint64_t frame) { entries_.trim(frame); }
    // Bytes of all textures held.
    std::size_t bytes() const { return entries_.bytes(); }
    // What it holds against its budget, frame `frame` being the last drawn.
    common::CacheUse use(std::uint64_t frame) const;

private:
    struct Entry {
        TexturePtr texture;            // null: the file cannot be drawn
        int image_w = 0, image_h = 0;  // of the file
        int shrink = 1;                // the texture is the image divided by this
        bool opaque = false;           // every pixel covers what is under it
        std::size_t bytes() const {
            return texture ? std::size_t(image_w / shrink) * std::size_t(image_h / shrink) * 4 : 0;
        }
    };
    Entry load(const std::string& path, int w, int h, bool mirrored) const;

    SDL_Renderer* renderer_;
    LruCache<std::pair<std::string, bool>, Entry> entries_;  // by path and mirrored
};

}  // namespace hosts::render
