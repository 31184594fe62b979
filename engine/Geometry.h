#pragma once

// The rectangles of the layout and of the screen, and the one mirror of a right-to-left layout.
// Every layer that places, draws, hits or reads something on screen uses these: the layout, the
// renderer, the accessibility tree and the look checks.

#include <algorithm>

#include "platform/Object.h"

namespace engine {

// A rectangle in canvas units: x, y of the lower-left corner, y up.
struct CanvasRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(platform::Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    bool overlaps(const CanvasRect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
    bool empty() const { return w <= 0 || h <= 0; }
    CanvasRect intersect(const CanvasRect& o) const {
        const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    friend bool operator==(const CanvasRect&, const CanvasRect&) = default;
};

// A rectangle in pixels, origin at the top-left corner, y down.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Where `r`, placed inside `from` by a left-to-right layout, goes when that layout is mirrored
// into `within` (usually the same rectangle): as far from the right edge as it was from the left.
inline CanvasRect mirrored(CanvasRect r, const CanvasRect& within, const CanvasRect& from) {
    r.x = within.x + within.w - (r.x - from.x) - r.w;
    return r;
}
inline CanvasRect mirrored(const CanvasRect& r, const CanvasRect& within) { return mirrored(r, within, within); }

// The part of `r` that a horizontal fill of `amount` (0..1) shows: from where the lines start,
// the left, or the right in a right-to-left layout.
inline CanvasRect filled_part(CanvasRect r, float amount, bool rtl) {
    const CanvasRect whole = r;
    r.w *= amount;
    return rtl ? mirrored(r, whole) : r;
}

}  // namespace engine
