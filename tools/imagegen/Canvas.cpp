/*
 * Paints anti-aliased shapes onto a grid of float pixels with straight alpha and writes the grid
 * as a PNG or BMP through SDL. A shape is a function giving the signed distance to its edge:
 * fill_shape samples it at pixel centres, turns the distance into coverage and hands that to
 * blend, which does the source-over sum. Glows go the same way, while gradients and scaled-down
 * copies set pixels outright. Colours stay floats until bytes_rgba rounds them for saving. set and
 * blend drop pixels outside the canvas, so callers may draw over its edges.
 */
#include "tools/imagegen/Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>

namespace imagegen {

Rgba hex(std::uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

Rgba mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba shade(Rgba c, float amount) {
    // The target takes c's alpha, so mix changes the colour alone. An amount of 0 takes the black
    // target with weight 0 and returns c as it was.
    Rgba target = amount > 0 ? Rgba{1, 1, 1, c.a} : Rgba{0, 0, 0, c.a};
    return mix(c, target, std::min(1.0f, std::abs(amount)));
}

float noise(int x, int y, int seed) {
    // Unsigned arithmetic wraps by definition, so negative coordinates and seeds are fine here.
    // The 24 bits kept at the end fit a float exactly, which holds the result below 1.
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + std::uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / float(0x1000000);
}

Canvas::Canvas(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(std::size_t(width) * std::size_t(height), fill) {}

Rgba Canvas::get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[std::size_t(y) * width_ + x];
}

void Canvas::set(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[std::size_t(y) * width_ + x] = c;
}

void Canvas::blend(int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    Rgba& d = pixels_[std::size_t(y) * width_ + x];
    // a is above 0 here, so out is too and the divisions hold. Colours are weighted by alpha:
    // half-covered white over opaque black gives out = 1 and a grey of 0.5, while over a clear
    // pixel the result is c's own colour with alpha a.
    const float out = a + d.a * (1 - a);
    d.r = (c.r * a + d.r * d.a * (1 - a)) / out;
    d.g = (c.g * a + d.g * d.a * (1 - a)) / out;
    d.b = (c.b * a + d.b * d.a * (1 - a)) / out;
    d.a = out;
}

void Canvas::fill_rect(int x, int y, int w, int h, Rgba c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) blend(i, j, c);
}

void Canvas::fill_shape(float x0, float y0, float x1, float y1, const std::function<float(float, float)>& sdf,
                        const std::function<Rgba(float, float)>& paint) {
    const int i0 = std::max(0, int(std::floor(x0))), i1 = std::min(width_, int(std::ceil(x1)));
    const int j0 = std::max(0, int(std::floor(y0))), j1 = std::min(height_, int(std::ceil(y1)));
    for (int j = j0; j < j1; ++j)
        for (int i = i0; i < i1; ++i) {
            const float px = i + 0.5f, py = j + 0.5f;
            // The edge is a ramp one pixel wide: a distance of -0.5 gives full coverage, 0 gives
            // half and 0.5 none. A shape reaching past the box is cut off there.
            const float coverage = std::clamp(0.5f - sdf(px, py), 0.0f, 1.0f);
            if (coverage > 0) blend(i, j, paint(px, py), coverage);
        }
}

void Canvas::fill_shape(float x0, float y0, float x1, float y1, const std::function<float(float, float)>& sdf, Rgba c) {
    fill_shape(x0, y0, x1, y1, sdf, [c](float, float) { return c; });
}

void Canvas::draw(const Canvas& src, int dx, int dy, int scale) {
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            const Rgba c = src.get(x, y);
            if (c.a <= 0) continue;
            for (int j = 0; j < scale; ++j)
                for (int i = 0; i < scale; ++i) blend(dx + x * scale + i, dy + y * scale + j, c);
        }
}

void Canvas::glow(float cx, float cy, float r, Rgba colour) {
    fill_shape(
        cx - r, cy - r, cx + r, cy + r, [=](float px, float py) { return sdf::circle(px, py, cx, cy, r); },
        [=](float px, float py) {
            // The fade is squared: halfway out, the alpha is a quarter of the colour's.
            const float t = std::clamp(std::hypot(px - cx, py - cy) / r, 0.0f, 1.0f);
            return Rgba{colour.r, colour.g, colour.b, colour.a * (1 - t) * (1 - t)};
        });
}

void Canvas::vertical_gradient(Rgba top, Rgba bottom) {
    for (int y = 0; y < height_; ++y) {
        // Dividing by height - 1 puts the exact bottom colour in the last row; a canvas one row
        // high gets the top colour instead of a division by zero.
        const Rgba c = mix(top, bottom, height_ > 1 ? float(y) / float(height_ - 1) : 0.0f);
        for (int x = 0; x < width_; ++x) pixels_[std::size_t(y) * width_ + x] = c;
    }
}

Canvas Canvas::scaled_down(int factor) const {
    // Integer division: columns and rows left over at the right and bottom are dropped.
    Canvas out(width_ / factor, height_ / factor);
    const float n = float(factor * factor);
    for (int y = 0; y < out.height_; ++y)
        for (int x = 0; x < out.width_; ++x) {
            // Colours weighted by alpha, so clear pixels lend the edges no colour.
            Rgba sum;
            for (int j = 0; j < factor; ++j)
                for (int i = 0; i < factor; ++i) {
                    const Rgba p = get(x * factor + i, y * factor + j);
                    sum = {sum.r + p.r * p.a, sum.g + p.g * p.a, sum.b + p.b * p.a, sum.a + p.a};
                }
            // Colour is divided by the summed alpha, alpha by the pixel count: one opaque red
            // pixel among four makes pure red at alpha 0.25.
            if (sum.a > 0) out.set(x, y, {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / n});
        }
    return out;
}

std::vector<std::uint8_t> Canvas::bytes_rgba() const {
    std::vector<std::uint8_t> bytes(std::size_t(width_) * height_ * 4);
    auto channel = [](float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        const Rgba& p = pixels_[i];
        // Fully transparent pixels carry no colour, which keeps the files small and stable.
        const bool clear = channel(p.a) == 0;
        bytes[i * 4 + 0] = clear ? 0 : channel(p.r);
        bytes[i * 4 + 1] = clear ? 0 : channel(p.g);
        bytes[i * 4 + 2] = clear ? 0 : channel(p.b);
        bytes[i * 4 + 3] = channel(p.a);
    }
    return bytes;
}

void Canvas::save(const std::string& path, bool bmp) const {
    // The surface points into these bytes without copying them, so they are declared first and
    // outlive it.
    std::vector<std::uint8_t> bytes = bytes_rgba();
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32),
        &SDL_FreeSurface);
    if (!surface) throw std::runtime_error("imagegen: cannot make a surface for " + path + ": " + SDL_GetError());
    if (bmp) {
        // In the layout textures are made in, so loading it is a plain read.
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> argb(
            SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0), &SDL_FreeSurface);
        if (!argb || SDL_SaveBMP(argb.get(), path.c_str()) != 0)
            throw std::runtime_error("imagegen: cannot write " + path + ": " + SDL_GetError());
    } else if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        throw std::runtime_error("imagegen: cannot write " + path + ": " + IMG_GetError());
    }
}

void Canvas::save_png(const std::string& path) const { save(path, false); }

void Canvas::save_bmp(const std::string& path) const { save(path, true); }

namespace sdf {

float circle(float px, float py, float cx, float cy, float r) { return std::hypot(px - cx, py - cy) - r; }

float rounded_box(float px, float py, float cx, float cy, float half_w, float half_h, float radius) {
    // Folds the plane into one quadrant and measures to the box shrunk by the radius, which is
    // then taken off. With half sizes of 10 and a radius of 2 the centre gives q = -8 on both
    // axes, so -8 - 2 = -10.
    const float qx = std::abs(px - cx) - half_w + radius, qy = std::abs(py - cy) - half_h + radius;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

float segment(float px, float py, float ax, float ay, float bx, float by, float half_thickness) {
    const float pax = px - ax, pay = py - ay, bax = bx - ax, bay = by - ay;
    // h is the nearest point's place along the segment; clamping it to 0..1 gives round caps. The
    // two ends must differ, as their squared distance is the divisor.
    const float h = std::clamp((pax * bax + pay * bay) / (bax * bax + bay * bay), 0.0f, 1.0f);
    return std::hypot(pax - bax * h, pay - bay * h) - half_thickness;
}

namespace {
// Distance to a closed polygon, negative inside (even-odd rule).
float polygon(float px, float py, const float* xs, const float* ys, int n) {
    float d = 1e30f;
    bool inside = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const float ex = xs[j] - xs[i], ey = ys[j] - ys[i];
        const float wx = px - xs[i], wy = py - ys[i];
        const float h = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        d = std::min(d, std::hypot(wx - ex * h, wy - ey * h));
        // Toggles for every edge crossed by a ray to the right. An edge counts only when its ends
        // lie on opposite sides of py, so horizontal edges are skipped before the division. Either
        // winding works.
        if ((ys[i] > py) != (ys[j] > py) && px < (xs[j] - xs[i]) * (py - ys[i]) / (ys[j] - ys[i]) + xs[i])
            inside = !inside;
    }
    return inside ? -d : d;
}
}  // namespace

float star(float px, float py, float cx, float cy, float outer, float inner, int points) {
    float xs[20], ys[20];
    // At most 10 points, so the 20 corners just fit the arrays.
    const int n = std::clamp(points, 2, 10) * 2;
    for (int k = 0; k < n; ++k) {
        // The first corner points up, since y grows downwards; outer and inner corners then
        // alternate, 45 degrees apart for a star of four points.
        const float angle = -std::numbers::pi_v<float> / 2 + k * std::numbers::pi_v<float> / (n / 2);
        const float r = k % 2 == 0 ? outer : inner;
        xs[k] = cx + r * std::cos(angle);
        ys[k] = cy + r * std::sin(angle);
    }
    return polygon(px, py, xs, ys, n);
}

float triangle(float px, float py, float ax, float ay, float bx, float by, float cx, float cy) {
    const float xs[3] = {ax, bx, cx}, ys[3] = {ay, by, cy};
    return polygon(px, py, xs, ys, 3);
}

// Corners go round the outline in order, in either direction; out of order the outline would cross
// itself.
float quad(float px, float py, float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy) {
    const float xs[4] = {ax, bx, cx, dx}, ys[4] = {ay, by, cy, dy};
    return polygon(px, py, xs, ys, 4);
}

}  // namespace sdf

}  // namespace imagegen
