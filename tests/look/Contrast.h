#pragma once

// Legibility of drawn text, measured from pixels: how far the colour of a text's fill stands
// out from what is drawn right behind it (the background, or the text's own outline).

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/render/SceneRenderer.h"

namespace look {

// Relative luminance of an sRGB colour (0xRRGGBB), 0..1.
double luminance(std::uint32_t rgb);
// The contrast ratio of two colours, 1..21.
double contrast(std::uint32_t a, std::uint32_t b);

// One screen drawn five ways: as it is, without text fills, with every fill white, with every
// fill black, and without texts at all (ARGB pixels, `width` to a row).
struct Passes {
    int width = 0, height = 0;
    std::vector<std::uint32_t> shown, hidden, white, black, bare;
};

struct TextContrast {
    const hosts::render::DrawnText* text = nullptr;
    int ink_pixels = 0;  // pixels where the fill covers at least half and shows
    double ratio = 0;    // the contrast that 95 % of those pixels reach or pass
    double required = 4.5;
    // What the text lies on without its outline: how much that varies (a busy picture), and the
    // fill's contrast with it that 95 % of the ink reaches.
    bool busy = false;
    double bare_ratio = 0;
};

// Where what is behind a text varies by more than this contrast (between its 10 % darkest and
// lightest pixels), it is a busy picture.
inline constexpr double busy_contrast = 2.5;

// Size (canvas units) from which bold text needs only the large-text contrast.
inline constexpr float large_bold_size = 24;

// How well the keyboard focus ring drawn around `control` (pixels of the output) stands out from
// what is around it: at points along it, the better of its two bands' contrast with the pixel just
// outside it; the value that 95 % of the points reach or pass.
double focus_ring_contrast(const Passes& passes, const hosts::render::PixelRect& control, float pixels_per_unit,
                           float corner_radius);
// Whether the ring drawn around a control rounded by `corner_radius` units leaves its square
// corners out, as the control does.
bool ring_follows_corners(const Passes& passes, const hosts::render::PixelRect& control, float pixels_per_unit,
                          float corner_radius);

// Contrast of every text with shown ink, in drawing order. A pixel belongs to the topmost text
// whose ink box holds it; pixels where the fill does not show (covered) do not count.
std::vector<TextContrast> measure(const Passes& passes, const std::vector<hosts::render::DrawnText>& texts,
                                  float pixels_per_unit);

}  // namespace look
