#include "tests/look/Contrast.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace look {

namespace {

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
    auto c = [](double v) { return std::uint32_t(std::clamp(std::lround(v * 255), 0L, 255L)); };
    return (c(r) << 16) | (c(g) << 8) | c(b);
}

}  // namespace

double luminance(std::uint32_t rgb) {
    const auto& l = linear();
    return 0.2126 * l[std::size_t(channel(rgb, 16))] + 0.7152 * l[std::size_t(channel(rgb, 8))] +
           0.0722 * l[std::size_t(channel(rgb, 0))];
}

double contrast(std::uint32_t a, std::uint32_t b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double focus_ring_contrast(const Passes& passes, const hosts::render::PixelRect& c, float k) {
    using namespace hosts::render;
    const int w = passes.width, h = passes.height;
    auto at = [&](int x, int y) {
        return passes.shown[std::size_t(std::clamp(y, 0, h - 1)) * std::size_t(w) +
                            std::size_t(std::clamp(x, 0, w - 1))] &
               0xFFFFFF;
    };
    // Distances from the control's edge outward, in pixels: the amber band's middle, the dark
    // band's middle, and just outside the ring.
    const int amber = int(std::lround((focus_gap + focus_amber_band / 2) * k));
    const int dark = int(std::lround((focus_gap + focus_amber_band + focus_dark_band / 2) * k));
    const int outside = int(std::ceil((focus_gap + focus_amber_band + focus_dark_band) * k)) + 1;
    std::vector<double> ratios;
    auto probe = [&](int x, int y, int dx, int dy) {
        const std::uint32_t out = at(x + dx * outside, y + dy * outside);
        ratios.push_back(std::max(contrast(at(x + dx * amber, y + dy * amber), out),
                                  contrast(at(x + dx * dark, y + dy * dark), out)));
    };
    for (int x = c.x; x < c.x + c.w; x += 4) {
        probe(x, c.y, 0, -1);
        probe(x, c.y + c.h - 1, 0, 1);
    }
    for (int y = c.y; y < c.y + c.h; y += 4) {
        probe(c.x, y, -1, 0);
        probe(c.x + c.w - 1, y, 1, 0);
    }
    if (ratios.empty()) return 21;
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 20];
}

std::vector<TextContrast> measure(const Passes& passes, const std::vector<hosts::render::DrawnText>& texts,
                                  float pixels_per_unit) {
    const int w = passes.width, h = passes.height;
    // Which text each pixel's ink belongs to: the last one drawn whose ink box holds it.
    std::vector<int> owner(std::size_t(w) * std::size_t(h), -1);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto& ink = texts[i].ink;
        for (int y = std::max(0, ink.y); y < std::min(h, ink.y + ink.h); ++y)
            for (int x = std::max(0, ink.x); x < std::min(w, ink.x + ink.w); ++x)
                owner[std::size_t(y * w + x)] = int(i);
    }
    std::vector<std::vector<double>> ratios(texts.size());
    for (std::size_t p = 0; p < owner.size(); ++p) {
        if (owner[p] < 0) continue;
        // White fill minus black fill is the coverage with which the fill shows at this pixel.
        const std::uint32_t on = passes.white[p], off = passes.black[p];
        const int shows = std::max(
            {channel(on, 16) - channel(off, 16), channel(on, 8) - channel(off, 8), channel(on, 0) - channel(off, 0)});
        if (shows < 128) continue;
        const auto& t = texts[std::size_t(owner[p])];
        const std::uint32_t behind = passes.hidden[p] & 0xFFFFFF;
        const double a = t.colour.a;
        const double br = channel(behind, 16) / 255.0, bg = channel(behind, 8) / 255.0, bb = channel(behind, 0) / 255.0;
        const std::uint32_t fill =
            rgb_of(t.colour.r * a + br * (1 - a), t.colour.g * a + bg * (1 - a), t.colour.b * a + bb * (1 - a));
        ratios[std::size_t(owner[p])].push_back(contrast(fill, behind));
    }
    std::vector<TextContrast> out;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        auto& r = ratios[i];
        if (r.empty()) continue;
        const std::size_t k = r.size() / 20;  // the 5 % of the ink with the least contrast may fall short
        std::nth_element(r.begin(), r.begin() + long(k), r.end());
        TextContrast c;
        c.text = &texts[i];
        c.ink_pixels = int(r.size());
        c.ratio = r[k];
        const float units = texts[i].style.size / pixels_per_unit;
        c.required = texts[i].style.bold && units >= large_bold_size ? 3.0 : 4.5;
        out.push_back(c);
    }
    return out;
}

}  // namespace look
