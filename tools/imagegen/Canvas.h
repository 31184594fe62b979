#pragma once

// An RGBA picture with the few drawing operations the generator needs: pixel blends,
// anti-aliased shapes given by signed distance, nearest-neighbour blits, PNG output.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace imagegen {

// Straight (not premultiplied) alpha, channels 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

Rgba hex(std::uint32_t rgb, float alpha = 1);
Rgba mix(Rgba a, Rgba b, float t);
// Lighter (amount > 0) or darker (amount < 0), keeping alpha.
Rgba shade(Rgba c, float amount);
// Deterministic value in [0, 1) for a pixel and a seed.
float noise(int x, int y, int seed);

class Canvas {
public:
    Canvas(int width, int height, Rgba fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    Rgba get(int x, int y) const;
    void set(int x, int y, Rgba c);
    // Paints `c` over the pixel with the given coverage (source over).
    void blend(int x, int y, Rgba c, float coverage = 1);
    void fill_rect(int x, int y, int w, int h, Rgba c);
    // Fills the shape whose signed distance (pixels, negative inside) `sdf` gives, within the
    // box [x0, x1) x [y0, y1); `paint` gives the colour at each pixel centre.
    void fill_shape(float x0, float y0, float x1, float y1, const std::function<float(float, float)>& sdf,
                    const std::function<Rgba(float, float)>& paint);
    void fill_shape(float x0, float y0, float x1, float y1, const std::function<float(float, float)>& sdf, Rgba c);
    // Paints `src` with its top left at (dx, dy), each source pixel as a scale x scale block.
    void draw(const Canvas& src, int dx, int dy, int scale = 1);
    // A soft round glow: `colour` at (cx, cy), fading to clear at radius `r`.
    void glow(float cx, float cy, float r, Rgba colour);
    // Vertical gradient from `top` to `bottom` over the whole canvas (replacing it).
    void vertical_gradient(Rgba top, Rgba bottom);

    // The picture `factor` times smaller each way, each pixel the mean of a factor x factor block.
    Canvas scaled_down(int factor) const;

    // Throw std::runtime_error naming the file when it cannot be written. A BMP (32-bit, with
    // alpha) is larger but loads without decoding: for what the first frame shows.
    void save_png(const std::string& path) const;
    void save_bmp(const std::string& path) const;

private:
    std::vector<std::uint8_t> bytes_rgba() const;
    void save(const std::string& path, bool bmp) const;

    int width_, height_;
    std::vector<Rgba> pixels_;
};

// Signed distances in pixels, negative inside.
namespace sdf {
float circle(float px, float py, float cx, float cy, float r);
float rounded_box(float px, float py, float cx, float cy, float half_w, float half_h, float radius);
float segment(float px, float py, float ax, float ay, float bx, float by, float half_thickness);
float star(float px, float py, float cx, float cy, float outer, float inner, int points);
float triangle(float px, float py, float ax, float ay, float bx, float by, float cx, float cy);
float quad(float px, float py, float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy);
}  // namespace sdf

}  // namespace imagegen
