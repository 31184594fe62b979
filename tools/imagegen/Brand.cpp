#include "tools/imagegen/Brand.h"

#include <algorithm>
#include <cmath>

namespace imagegen {

namespace {

const Rgba teal = hex(0x19AEB3);
const Rgba pink = hex(0xFE9CFF);

// An isometric block whose front-bottom corner is (cx, base) and whose edges are `edge` long:
// a top face and two side faces, each split into four tiles by a faint groove.
void block(Canvas& c, float cx, float base, float edge, Rgba top, Rgba left, Rgba right, float alpha = 1) {
    // These are the cosine and sine of 30 degrees, the slope of isometric edges. An edge of 100
    // gives w = 86.6 and h = 50, and the block rises 200 above `base`.
    const float w = edge * 0.8660254f, h = edge * 0.5f;
    const float bx = cx, by = base;         // front-bottom corner
    const float fx = cx, fy = base - edge;  // front-top corner
    const float x0 = cx - w, x1 = cx + w;
    // Two pixels of margin leave room for the soft edge that fill_shape paints just outside the
    // outline.
    const float box0 = x0 - 2, box1 = x1 + 2, boy0 = base - 2 * edge - 2, boy1 = base + 2;
    auto with_alpha = [alpha](Rgba k) { return Rgba{k.r, k.g, k.b, k.a * alpha}; };
    c.fill_shape(
        box0, boy0, box1, boy1,
        [=](float px, float py) { return sdf::quad(px, py, fx, fy - edge, x1, fy - h, fx, fy, x0, fy - h); },
        with_alpha(top));
    c.fill_shape(
        box0, boy0, box1, boy1,
        [=](float px, float py) { return sdf::quad(px, py, x0, fy - h, fx, fy, bx, by, x0, by - h); },
        with_alpha(left));
    c.fill_shape(
        box0, boy0, box1, boy1,
        [=](float px, float py) { return sdf::quad(px, py, fx, fy, x1, fy - h, x1, by - h, bx, by); },
        with_alpha(right));
    // Grooves through the middle of each face, joining the midpoints of opposite sides.
    const float t = std::max(1.0f, edge * 0.018f);
    const Rgba groove = hex(0x000000, 0.16f * alpha);
    struct P {
        float x, y;
    };
    auto mid = [](P p, P q) { return P{(p.x + q.x) / 2, (p.y + q.y) / 2}; };
    auto line = [&](P p, P q) {
        c.fill_shape(
            box0, boy0, box1, boy1, [=](float px, float py) { return sdf::segment(px, py, p.x, p.y, q.x, q.y, t); },
            groove);
    };
    // The seven visible corners: T, R, F and L go round the top face, and B, LB and RB lie one
    // edge below F, L and R.
    const P T{fx, fy - edge}, R{x1, fy - h}, F{fx, fy}, L{x0, fy - h}, B{bx, by}, LB{x0, by - h}, RB{x1, by - h};
    line(mid(T, L), mid(R, F));
    line(mid(T, R), mid(L, F));
    line(mid(L, F), mid(LB, B));
    line(mid(L, LB), mid(F, B));
    line(mid(F, R), mid(B, RB));
    line(mid(F, B), mid(R, RB));
    // A light edge along the top face's front.
    c.fill_shape(
        box0, boy0, box1, boy1,
        [=](float px, float py) {
            // The smaller of two distances is the union of the shapes. Filling both strokes at
            // once keeps the translucent white from doubling where they meet at the front corner.
            return std::min(sdf::segment(px, py, x0, fy - h, fx, fy, t), sdf::segment(px, py, fx, fy, x1, fy - h, t));
        },
        hex(0xFFFFFF, 0.35f * alpha));
}

// A four-pointed sparkle.
void sparkle(Canvas& c, float cx, float cy, float r, Rgba colour) {
    c.fill_shape(
        cx - r, cy - r, cx + r, cy + r, [=](float px, float py) { return sdf::star(px, py, cx, cy, r, r * 0.22f, 4); },
        colour);
}

// The shelf with its two blocks, drawn around (cx, top of the plank) at the given scale (1 = icon).
void shelf_scene(Canvas& c, float cx, float plank_y, float k) {
    c.glow(cx, plank_y - 130 * k, 230 * k, hex(0xFE9CFF, 0.22f));
    // Brackets under the plank, then its shadow and the plank itself.
    for (float side : {-1.0f, 1.0f}) {
        const float bx = cx + side * 120 * k;
        c.fill_shape(
            bx - 40 * k, plank_y, bx + 40 * k, plank_y + 90 * k,
            [=](float px, float py) {
                return sdf::quad(px, py, bx - 22 * k, plank_y + 18 * k, bx + 22 * k, plank_y + 18 * k, bx + 8 * k,
                                 plank_y + 66 * k, bx - 8 * k, plank_y + 66 * k) -
                       2 * k;
            },
            shade(pink, -0.35f));
    }
    c.fill_shape(
        cx - 190 * k, plank_y, cx + 190 * k, plank_y + 60 * k,
        [=](float px, float py) { return sdf::rounded_box(px, py, cx, plank_y + 26 * k, 180 * k, 14 * k, 10 * k); },
        hex(0x000000, 0.3f));
    c.fill_shape(
        cx - 190 * k, plank_y - 10 * k, cx + 190 * k, plank_y + 40 * k,
        [=](float px, float py) { return sdf::rounded_box(px, py, cx, plank_y + 14 * k, 180 * k, 16 * k, 10 * k); },
        [=](float, float py) { return mix(shade(pink, 0.15f), shade(pink, -0.2f), (py - plank_y) / (32 * k)); });
    block(c, cx - 40 * k, plank_y, 124 * k, shade(teal, 0.35f), teal, shade(teal, -0.32f));
    block(c, cx + 118 * k, plank_y, 58 * k, shade(pink, 0.25f), pink, shade(pink, -0.3f));
    sparkle(c, cx - 150 * k, plank_y - 250 * k, 26 * k, hex(0xFFFFFF, 0.9f));
    sparkle(c, cx + 150 * k, plank_y - 200 * k, 16 * k, shade(pink, 0.3f));
}

}  // namespace

Canvas make_app_icon() {
    const int s = 512;
    Canvas c(s, s);
    c.fill_shape(
        0, 0, float(s), float(s),
        [=](float px, float py) {
            // The half size of 252 leaves a clear margin of 4 pixels around the square.
            return sdf::rounded_box(px, py, s / 2.0f, s / 2.0f, s / 2.0f - 4, s / 2.0f - 4, 110);
        },
        [=](float, float py) { return mix(hex(0x0F5055), hex(0x06262A), py / s); });
    // The scene gets a canvas of its own so that it can be cut to the icon's outline as a whole.
    Canvas art(s, s);
    shelf_scene(art, 256, 380, 1.0f);
    // The art stays inside the rounded square.
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            // The mask is the same rounded box as the background's, so both fade out over the same
            // edge pixels.
            Rgba p = art.get(x, y);
            const float inside =
                std::clamp(0.5f - sdf::rounded_box(x + 0.5f, y + 0.5f, 256, 256, 252, 252, 110), 0.0f, 1.0f);
            if (p.a > 0 && inside > 0) c.blend(x, y, p, inside);
        }
    return c;
}

Canvas make_splash_backdrop() {
    const int w = 1080, h = 1920;
    Canvas c(w, h);
    // The gradient replaces every pixel, so it has to come before the blocks.
    c.vertical_gradient(hex(0x0C3A3F), hex(0x061C20));
    // Faint blocks drifting at the edges, away from the text band in the middle.
    struct Drift {
        float x, y, edge, alpha;
        bool pink;
    };
    // Each position is the block's front-bottom corner; the block reaches twice its edge above
    // that and 0.87 of its edge to either side.
    const Drift drifts[] = {{120, 260, 70, 0.35f, false},  {960, 200, 50, 0.3f, true},   {70, 1500, 60, 0.3f, true},
                            {990, 1420, 90, 0.28f, false}, {860, 1800, 46, 0.3f, false}, {230, 1860, 40, 0.25f, true},
                            {1000, 760, 36, 0.25f, true},  {80, 820, 44, 0.25f, false}};
    for (const Drift& d : drifts) {
        const Rgba base = d.pink ? pink : teal;
        block(c, d.x, d.y, d.edge, shade(base, 0.3f), base, shade(base, -0.3f), d.alpha);
    }
    return c;
}

Canvas make_splash_shelf() {
    const int w = 1080, h = 760;
    Canvas c(w, h);
    c.glow(w / 2.0f, 300, 520, hex(0x19AEB3, 0.22f));
    shelf_scene(c, w / 2.0f, 560, 1.6f);
    return c;
}

}  // namespace imagegen
