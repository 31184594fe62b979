/*
 * Paints small square RGBA pictures in memory and writes them as PNG through SDL. Icons come from
 * geometry: shape_part tells which part covers a point of the unit square, and icon averages
 * several such answers for each pixel. Block textures come from hashed pixel coordinates, item
 * textures from rows of palette characters. The painters share no state and return a Picture by
 * value, which save_png copies into an SDL surface.
 */
#include "tools/packicon/PackArt.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "platform/Types.h"
#include "tools/packicon/ItemArt.h"

namespace packart {
namespace {

// Positive amounts move the channels towards white, negative ones towards black. The fraction is
// cut off: 100 at 0.12 gives 118.6 and becomes 118.
Rgb shade(Rgb c, float amount) {
    auto ch = [amount](std::uint8_t v) {
        float f = amount >= 0 ? v + (255 - v) * amount : v * (1 + amount);
        return std::uint8_t(std::clamp(f, 0.0f, 255.0f));
    };
    return {ch(c.r), ch(c.g), ch(c.b)};
}

// Deterministic value in [0, 1).
float noise(int x, int y, unsigned seed) {
    // Unsigned arithmetic wraps by definition, so the overflowing products are well defined and
    // repeatable.
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // 24 bits fit a float exactly, so the result stays below 1; converting all 32 bits could round
    // up to 1.
    return float(h & 0xffffff) / float(0x1000000);
}

float dist(float ax, float ay, float bx, float by) { return std::hypot(ax - bx, ay - by); }

float segment_distance(float px, float py, float ax, float ay, float bx, float by) {
    float dx = bx - ax, dy = by - ay;
    // The clamp keeps the nearest point between the two ends, which rounds the caps. The ends must
    // differ, as their squared distance is the divisor.
    float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return dist(px, py, ax + t * dx, ay + t * dy);
}

bool inside_box(float u, float v, float x0, float y0, float x1, float y1) {
    return u >= x0 && u <= x1 && v >= y0 && v <= y1;
}

// Which part of the shape covers (u, v) in the unit square: 0 none, 1 main, 2 secondary.
int shape_part(Shape shape, float u, float v) {
    switch (shape) {
        case Shape::Pickaxe:
            // The head is an arc: a band 0.14 wide around a circle of radius 0.66, whose top lies
            // at v = 0.95 - 0.66 = 0.29. Tested before the handle, it wins where they overlap.
            if (v < 0.47f && u > 0.12f && u < 0.92f && std::abs(dist(u, v, 0.55f, 0.95f) - 0.66f) < 0.07f) return 1;
            if (segment_distance(u, v, 0.28f, 0.88f, 0.58f, 0.32f) < 0.055f) return 2;
            return 0;
        case Shape::Ore: {
            // Centre and radius of each speck, tested before the square so that they show on top
            // of it.
            const float specks[][3] = {
                {0.3f, 0.3f, 0.1f}, {0.68f, 0.36f, 0.12f}, {0.42f, 0.7f, 0.11f}, {0.75f, 0.75f, 0.07f}};
            for (const auto& s : specks)
                if (dist(u, v, s[0], s[1]) < s[2]) return 1;
            return inside_box(u, v, 0.16f, 0.16f, 0.84f, 0.84f) ? 2 : 0;
        }
        case Shape::Portal: {
            float d = dist(u, v, 0.5f, 0.5f);
            if (d < 0.2f) return 2;
            // The ring between 0.2 and 0.26 belongs to no part, so the background shows through.
            if (d > 0.26f && d < 0.36f) return 1;
            return 0;
        }
        case Shape::Chair:
            if (inside_box(u, v, 0.3f, 0.14f, 0.4f, 0.86f)) return 1;    // back and back leg
            if (inside_box(u, v, 0.3f, 0.5f, 0.72f, 0.58f)) return 1;    // seat
            if (inside_box(u, v, 0.62f, 0.58f, 0.72f, 0.86f)) return 2;  // front leg
            return 0;
    }
    return 0;
}

}  // namespace

std::optional<Rgb> parse_colour(std::string_view text) {
    const auto c = platform::Colour::parse_html(text);
    if (!c) return std::nullopt;
    // Rounds to the nearest step, so a product just under a whole number, such as 127.9999, gives
    // 128 and not 127.
    auto byte = [](float v) { return std::uint8_t(std::lround(v * 255.0f)); };
    return Rgb{byte(c->r), byte(c->g), byte(c->b)};
}

std::optional<Shape> parse_shape(std::string_view name) {
    if (name == "pickaxe") return Shape::Pickaxe;
    if (name == "ore") return Shape::Ore;
    if (name == "portal") return Shape::Portal;
    if (name == "chair") return Shape::Chair;
    return std::nullopt;
}

Picture icon(Shape shape, std::optional<Rgb> background, Rgb foreground, int size) {
    Picture p{size, std::vector<std::uint8_t>(std::size_t(size) * size * 4, 0)};
    const int ss = 4;  // samples per axis, for smooth edges
    Rgb secondary = shade(foreground, -0.45f);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    // Samples sit at the centres of a 4x4 grid within the pixel.
                    float u = (x + (sx + 0.5f) / ss) / size, v = (y + (sy + 0.5f) / ss) / size;
                    std::optional<Rgb> c;
                    if (int part = shape_part(shape, u, v))
                        c = part == 1 ? foreground : secondary;
                    else if (background) {
                        bool frame = u < 0.06f || v < 0.06f || u > 0.94f || v > 0.94f;
                        // The inner tile is 12 percent lighter at the top, fading to the plain
                        // background at the bottom.
                        c = frame ? shade(*background, -0.35f) : shade(*background, 0.12f * (1 - v));
                    }
                    if (!c) continue;
                    r += c->r, g += c->g, b += c->b, a += 1;
                }
            std::uint8_t* px = &p.rgba[(std::size_t(y) * size + x) * 4];
            // Colour is averaged over the covered samples only, so soft edges don't darken;
            // coverage goes into alpha. With 4 of 16 samples covered, alpha is 63.
            if (a > 0) px[0] = std::uint8_t(r / a), px[1] = std::uint8_t(g / a), px[2] = std::uint8_t(b / a);
            px[3] = std::uint8_t(255 * a / (ss * ss));
        }
    return p;
}

Picture block(unsigned seed, Rgb base, Rgb speck) {
    const int size = 16;
    // Filling with 255 makes the texture opaque, as the loop writes only the colours.
    Picture p{size, std::vector<std::uint8_t>(size * size * 4, 255)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float n = noise(x, y, seed);
            // Noise in [0, 1) varies the base by at most 15 percent either way.
            Rgb c = shade(base, (n - 0.5f) * 0.3f);
            // Specks in clusters: a pixel joins when its own and its cluster's noise agree.
            if (noise(x / 3, y / 3, seed + 7) > 0.6f && n > 0.45f) c = shade(speck, (n - 0.7f) * 0.3f);
            std::uint8_t* px = &p.rgba[(std::size_t(y) * size + x) * 4];
            px[0] = c.r, px[1] = c.g, px[2] = c.b;
        }
    return p;
}

// Pixels without a palette colour keep the initial zeros and stay transparent. Each row must hold
// at least 16 characters.
Picture item(const ItemArt& art) {
    const int size = 16;
    Picture p{size, std::vector<std::uint8_t>(size * size * 4, 0)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const auto rgb = art.colour(art.rows[y][x]);
            if (!rgb) continue;
            std::uint8_t* px = &p.rgba[(std::size_t(y) * size + x) * 4];
            px[0] = std::uint8_t(*rgb >> 16), px[1] = std::uint8_t(*rgb >> 8), px[2] = std::uint8_t(*rgb), px[3] = 255;
        }
    return p;
}

void save_png(const Picture& picture, const std::string& path) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, picture.size, picture.size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw std::runtime_error("cannot make a picture for " + path + ": " + SDL_GetError());
    SDL_LockSurface(surface);
    // Copied row by row because the surface's pitch may be larger than the picture's row.
    for (int y = 0; y < picture.size; ++y)
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch,
                    &picture.rgba[std::size_t(y) * picture.size * 4], std::size_t(picture.size) * 4);
    SDL_UnlockSurface(surface);
    // The result is kept so that the surface is freed before a failure throws.
    int rc = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) throw std::runtime_error("cannot write " + path + ": " + IMG_GetError());
}

}  // namespace packart
