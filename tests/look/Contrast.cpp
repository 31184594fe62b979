/*
 * Measures how well things stand out by the WCAG formulas: sRGB values become linear light, are
 * weighted into a luminance, and two luminances give a ratio. For a focus ring it samples points
 * around the control; for texts it gives each pixel to one text and compares several drawings of
 * the same screen. Both report the value at the 5 % point of the sorted ratios instead of the
 * minimum, so a few stray pixels do not decide. The pictures in a Passes must be of equal size, as
 * one index reads them all.
 */
#include "tests/look/Contrast.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace look {

namespace {

// Linear light for each 8-bit value, worked out on first use. Dark values lie on a straight line:
// 10 is 0.0392 and gives 0.0392 / 12.92 = 0.0030, while 11 is 0.0431 and takes the power curve.
const std::array<double, 256>& linear() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            t[std::size_t(i)] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table;
}

int channel(std::uint32_t p, int shift) { return int((p >> shift) & 0xFF); }

std::uint32_t rgb_of(double r, double g, double b) {
    // Rounds to the nearest step, so 0.5 becomes 128. The clamp keeps a value outside 0..1 from
    // spilling into the neighbouring channel's bits.
    auto c = [](double v) { return std::uint32_t(std::clamp(std::lround(v * 255), 0L, 255L)); };
    return (c(r) << 16) | (c(g) << 8) | c(b);
}

}  // namespace

double luminance(std::uint32_t rgb) {
    const auto& l = linear();
    // The weights add up to 1, so white gives 1 and black 0.
    return 0.2126 * l[std::size_t(channel(rgb, 16))] + 0.7152 * l[std::size_t(channel(rgb, 8))] +
           0.0722 * l[std::size_t(channel(rgb, 0))];
}

double contrast(std::uint32_t a, std::uint32_t b) {
    const double la = luminance(a), lb = luminance(b);
    // The order of the colours does not matter. The 0.05 keeps the divisor above zero and sets the
    // range: black on white is 1.05 / 0.05 = 21, and equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double focus_ring_contrast(const Passes& passes, const hosts::render::PixelRect& c, float k, float corner_radius) {
    using namespace hosts::render;
    const int w = passes.width, h = passes.height;
    // A point outside the picture reads the nearest edge pixel, so a control at the border can
    // still be probed. The mask drops alpha.
    auto at = [&](int x, int y) {
        return passes.shown[std::size_t(std::clamp(y, 0, h - 1)) * std::size_t(w) +
                            std::size_t(std::clamp(x, 0, w - 1))] &
               0xFFFFFF;
    };
    // Distances from the control's edge outward, in pixels: the amber band's middle, the dark
    // band's middle, and just outside the ring.
    const double amber = (focus_gap + focus_amber_band / 2) * k;
    const double dark = (focus_gap + focus_amber_band + focus_dark_band / 2) * k;
    // Rounded up and one pixel further, to get past the ring's blended outer edge.
    const double outside = std::ceil((focus_gap + focus_amber_band + focus_dark_band) * k) + 1;
    std::vector<double> ratios;
    // From a point of the control's edge, outward along (dx, dy).
    auto probe = [&](double x, double y, double dx, double dy) {
        auto px = [&](double d) { return at(int(std::lround(x + dx * d)), int(std::lround(y + dy * d))); };
        const std::uint32_t out = px(outside);
        // One band standing out is enough, so the ring may rely on amber over dark surroundings
        // and on the dark band over light ones.
        ratios.push_back(std::max(contrast(px(amber), out), contrast(px(dark), out)));
    };
    // Along the straight edges, then out from each rounded corner's middle.
    const int r = std::min({int(std::lround(corner_radius * k)), c.w / 2, c.h / 2});
    for (int x = c.x + r; x < c.x + c.w - r; x += 4) {
        probe(x, c.y, 0, -1);
        probe(x, c.y + c.h - 1, 0, 1);
    }
    for (int y = c.y + r; y < c.y + c.h - r; y += 4) {
        probe(c.x, y, -1, 0);
        probe(c.x + c.w - 1, y, 1, 0);
    }
    // Around each rounded corner, every few pixels of its arc.
    const int steps = std::max(1, int(r * 1.57 / 4));
    for (int i = 1; r > 0 && i < steps; ++i) {
        const double angle = 1.5708 * i / steps, dx = std::cos(angle), dy = std::sin(angle);
        // One angle serves all four corners, mirrored by the signs.
        for (auto [sx, sy] : {std::pair{-1, -1}, std::pair{1, -1}, std::pair{-1, 1}, std::pair{1, 1}}) {
            const double cx = sx < 0 ? c.x + r : c.x + c.w - 1 - r, cy = sy < 0 ? c.y + r : c.y + c.h - 1 - r;
            probe(cx + sx * dx * r, cy + sy * dy * r, sx * dx, sy * dy);
        }
    }
    // A control too small to yield a point gets the highest ratio there is.
    if (ratios.empty()) return 21;
    std::sort(ratios.begin(), ratios.end());
    // With 200 points this is the eleventh lowest, so ten may be worse; with fewer than 20 it is
    // the minimum.
    return ratios[ratios.size() / 20];
}

bool ring_follows_corners(const Passes& passes, const hosts::render::PixelRect& c, float k, float corner_radius) {
    using namespace hosts::render;
    const int r = std::min({int(std::lround(corner_radius * k)), c.w / 2, c.h / 2});
    if (r < 6) return true;  // too small to tell from a square
    // The amber band's middle at each square corner, where a square ring would be amber.
    const int out = int(std::lround((focus_gap + focus_amber_band / 2) * k));
    for (auto [x, y] :
         {std::pair{c.x - out, c.y - out}, std::pair{c.x + c.w - 1 + out, c.y - out},
          std::pair{c.x - out, c.y + c.h - 1 + out}, std::pair{c.x + c.w - 1 + out, c.y + c.h - 1 + out}}) {
        // A corner off the picture cannot be judged and is passed over; if all four are, the
        // answer is true.
        if (x < 0 || y < 0 || x >= passes.width || y >= passes.height) continue;
        // Only the exact amber counts, so a blended pixel at the edge of a rounded ring is not
        // taken for a square corner.
        if ((passes.shown[std::size_t(y) * std::size_t(passes.width) + std::size_t(x)] & 0xFFFFFF) == focus_amber)
            return false;
    }
    return true;
}

std::vector<TextContrast> measure(const Passes& passes, const std::vector<hosts::render::DrawnText>& texts,
                                  float pixels_per_unit) {
    const int w = passes.width, h = passes.height;
    // Which text each pixel's ink belongs to: the last one drawn whose ink box holds it.
    std::vector<int> owner(std::size_t(w) * std::size_t(h), -1);
    // Later texts overwrite earlier ones, which gives the pixel to the topmost only if `texts` is
    // in drawing order.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto& ink = texts[i].ink;
        for (int y = std::max(0, ink.y); y < std::min(h, ink.y + ink.h); ++y)
            for (int x = std::max(0, ink.x); x < std::min(w, ink.x + ink.w); ++x)
                owner[std::size_t(y * w + x)] = int(i);
    }
    std::vector<std::vector<double>> ratios(texts.size()), bare(texts.size()), lights(texts.size());
    for (std::size_t p = 0; p < owner.size(); ++p) {
        if (owner[p] < 0) continue;
        // White fill minus black fill is the coverage with which the fill shows at this pixel.
        const std::uint32_t on = passes.white[p], off = passes.black[p];
        // A fully shown fill is 255 in one pass and 0 in the other, a difference of 255; where
        // something opaque covers it, both passes agree and the difference is 0.
        const int shows = std::max(
            {channel(on, 16) - channel(off, 16), channel(on, 8) - channel(off, 8), channel(on, 0) - channel(off, 0)});
        if (shows < 128) continue;
        const auto& t = texts[std::size_t(owner[p])];
        const std::uint32_t behind = passes.hidden[p] & 0xFFFFFF;
        const double a = t.colour.a;
        const double br = channel(behind, 16) / 255.0, bg = channel(behind, 8) / 255.0, bb = channel(behind, 0) / 255.0;
        // Blends by the colour's own alpha and not by the pixel's coverage, so a glyph's soft edge
        // is judged by its full fill colour. Black with alpha 0.5 over white gives 128 in each
        // channel.
        const std::uint32_t fill =
            rgb_of(t.colour.r * a + br * (1 - a), t.colour.g * a + bg * (1 - a), t.colour.b * a + bb * (1 - a));
        ratios[std::size_t(owner[p])].push_back(contrast(fill, behind));
        // The same against what lies under the text and its outline.
        const std::uint32_t under = passes.bare.empty() ? behind : passes.bare[p] & 0xFFFFFF;
        const double ur = channel(under, 16) / 255.0, ug = channel(under, 8) / 255.0, ub = channel(under, 0) / 255.0;
        const std::uint32_t on_under =
            rgb_of(t.colour.r * a + ur * (1 - a), t.colour.g * a + ug * (1 - a), t.colour.b * a + ub * (1 - a));
        bare[std::size_t(owner[p])].push_back(contrast(on_under, under));
        lights[std::size_t(owner[p])].push_back(luminance(under));
    }
    std::vector<TextContrast> out;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        auto& r = ratios[i];
        // A text with no shown ink gets no entry, so the result can be shorter than `texts`; match
        // them by the `text` pointer, which points into the caller's vector.
        if (r.empty()) continue;
        const std::size_t k = r.size() / 20;  // the 5 % of the ink with the least contrast may fall short
        // Puts in place only the value at k, which is all that is needed: of 1000 pixels, the one
        // at index 50.
        std::nth_element(r.begin(), r.begin() + long(k), r.end());
        TextContrast c;
        c.text = &texts[i];
        c.ink_pixels = int(r.size());
        c.ratio = r[k];
        const float units = texts[i].style.size / pixels_per_unit;
        // A bold text drawn at 48 pixels with 2 pixels to the unit is 24 units and needs 3.0; the
        // same size in regular weight needs 4.5.
        c.required = texts[i].style.bold && units >= large_bold_size ? 3.0 : 4.5;
        auto& b = bare[i];
        // `bare` and `lights` grow together with `ratios`, so k is a valid index here and l is not
        // empty.
        std::nth_element(b.begin(), b.begin() + long(k), b.end());
        c.bare_ratio = b[k];
        auto& l = lights[i];
        std::sort(l.begin(), l.end());
        // Leaves out a tenth at each end: of 50 values it takes indexes 5 and 44. A single pixel
        // is both dark and light and never busy.
        const double dark = l[l.size() / 10], light = l[l.size() - 1 - l.size() / 10];
        c.busy = (light + 0.05) / (dark + 0.05) > busy_contrast;
        out.push_back(c);
    }
    return out;
}

}  // namespace look
