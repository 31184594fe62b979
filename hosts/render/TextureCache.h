#pragma once

// The renderer's images as textures, and how long and at what size they are kept:
//   - an image drawn at half its size or less is held at the size it is drawn at (halved as
//     often as that allows, each step the mean of 2x2 pixels), and made again at full detail
//     once it is drawn larger: a thumbnail of a large picture costs a thumbnail's memory;
//   - textures the last frame did not draw are kept up to a budget, those drawn longest ago
//     going first, so that going back to a screen seen a moment ago needs no decoding;
//   - once a new scene is on screen, what only the scenes before it drew goes at once.

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace hosts::render {

class TextureCache {
public:
    // Bytes of textures kept that the last frame did not draw.
    static constexpr std::size_t idle_budget = std::size_t(16) << 20;

    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of the image file `path` to draw into `w` x `h` output pixels in frame
    // `frame` (0 x 0: at full size, as sliced images need); null when the file cannot be drawn.
    SDL_Texture* get(const std::string& path, int w, int h, std::uint64_t frame);
    // Sets the colour a texture of `path` is drawn in, and draws it without blending when the
    // picture and the colour are both opaque.
    void tint(SDL_Texture* texture, const std::string& path, std::uint8_t r, std::uint8_t g, std::uint8_t b,
              std::uint8_t a) const;
    // Releases the textures frame `frame` did not use, except those of the paths in `kept`.
    void release_unused(const std::set<std::string>& kept, std::uint64_t frame);
    // Before frame `frame` is drawn: textures idle since before the frame before it are kept up
    // to the idle budget.
    void trim(std::uint64_t frame);
    // Bytes of all textures held.
    std::size_t bytes() const;

private:
    struct Entry {
        SDL_Texture* texture = nullptr;  // null: the file cannot be drawn
        int image_w = 0, image_h = 0;    // of the file
        int shrink = 1;                  // the texture is the image divided by this
        bool opaque = false;             // every pixel covers what is under it
        std::uint64_t used = 0;
        std::size_t bytes() const { return std::size_t(image_w / shrink) * std::size_t(image_h / shrink) * 4; }
    };
    void load(const std::string& path, Entry& e, int w, int h);
    void drop(std::map<std::string, Entry>::iterator it);

    SDL_Renderer* renderer_;
    std::map<std::string, Entry> entries_;
};

}  // namespace hosts::render
