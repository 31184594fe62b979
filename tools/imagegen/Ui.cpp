/*
 * Paints the interface images in memory and hands them back as pairs of path and canvas. Most
 * builders describe a shape as a signed distance function, negative inside and positive outside,
 * and let Canvas::fill_shape paint it in a flat colour or a gradient. Distances combine by
 * arithmetic: min joins shapes, max keeps their overlap, subtracting a number grows a shape and
 * adding one shrinks it. Layers go on from back to front, so the order of the fills within a
 * builder matters. The builders share no state; make_ui_pieces runs them and ties each result to
 * its path.
 */
#include "tools/imagegen/Ui.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace imagegen {

namespace {

using Sdf = std::function<float(float, float)>;

// White with a gentle top light, so a tint keeps some depth.
Rgba tint_base(float y, float h) { return mix(hex(0xFFFFFF), hex(0xDCDCDC), std::clamp(y / h, 0.0f, 1.0f)); }

// The corner radius and the padding decide where the straight edges begin, and the slices quoted
// for the button and card must stay outside the curves. For the button the bottom curve starts at
// y = 140 - 56 = 84, exactly 66 above the image's lower edge, so a larger radius needs larger
// slices.
Canvas rounded(int w, int h, float radius, bool with_shadow) {
    Canvas c(w, h);
    const float pad = with_shadow ? h * 0.06f : 0.0f;
    // With a shadow the body gives up room at the sides and below. For 240x150, pad is 9, cy 70.5,
    // hw 111 and hh 69.5, so the body covers x 9 to 231 and y 1 to 140. The shadow has the same
    // size, 6.3 lower, and ends near y 146, still inside the canvas.
    const float cx = w / 2.0f, cy = (h - pad) / 2.0f, hw = w / 2.0f - pad, hh = (h - pad) / 2.0f - 1;
    if (with_shadow)
        c.fill_shape(
            0, 0, float(w), float(h),
            [=](float px, float py) { return sdf::rounded_box(px, py, cx, cy + pad * 0.7f, hw, hh, radius); },
            hex(0x000000, 0.25f));
    // Painted after the shadow so that it covers all but the lower rim. The gradient is measured
    // from the body's own top edge, cy - hh, and not from the canvas.
    c.fill_shape(
        0, 0, float(w), float(h), [=](float px, float py) { return sdf::rounded_box(px, py, cx, cy, hw, hh, radius); },
        [=](float, float py) { return tint_base(py - (cy - hh), 2 * hh); });
    return c;
}

// Drawn nine-sliced (the scenes give "slice"): button [68, 60, 68, 66] (its shadow is below),
// card [60, 60, 60, 60], both bars [35, 34, 35, 34].
Canvas button() { return rounded(240, 150, 56, true); }
Canvas card() { return rounded(200, 200, 56, false); }
// The radius equals half the height, 35 of 70, which makes the ends half circles and leaves 90
// pixels of straight edge between them.
Canvas pill(Rgba colour) {
    Canvas c(160, 70);
    c.fill_shape(
        0, 0, 160, 70, [](float px, float py) { return sdf::rounded_box(px, py, 80, 35, 80, 35, 35); }, colour);
    return c;
}
Canvas bar() { return pill(hex(0xFFFFFF)); }
Canvas bar_back() { return pill(hex(0x000000, 0.35f)); }

Canvas star(bool lit) {
    const int s = 160;
    Canvas c(s, s);
    const float cx = s / 2.0f, cy = s * 0.53f, outer = s * 0.46f, inner = s * 0.2f;
    auto shape = [=](float px, float py) { return sdf::star(px, py, cx, cy, outer, inner, 5); };
    if (lit) {
        // Sampling the shape at py - 4 moves it 4 pixels down, so a strip of shadow shows under
        // the star painted next.
        c.fill_shape(
            0, 0, float(s), float(s), [=](float px, float py) { return shape(px, py - 4); }, hex(0x8A5A00, 0.35f));
        c.fill_shape(0, 0, float(s), float(s), shape, [=](float, float py) {
            return mix(hex(0xFFE27A), hex(0xF5A623), std::clamp(py / s, 0.0f, 1.0f));
        });
        // A shine on the upper left arm.
        c.fill_shape(
            0, 0, float(s), float(s),
            [=](float px, float py) {
                // Adding 10 pulls the outline in by 10 pixels, and max keeps only the part that
                // also lies in the circle, so the shine never reaches the star's edge.
                return std::max(shape(px, py) + 10,
                                sdf::circle(px, py, cx - outer * 0.3f, cy - outer * 0.35f, s * 0.2f));
            },
            hex(0xFFFFFF, 0.45f));
    } else {
        c.fill_shape(0, 0, float(s), float(s), shape, hex(0xB9C0CC));
        // The same star drawn 9 pixels smaller in a lighter grey, leaving the darker one visible
        // as a rim.
        c.fill_shape(
            0, 0, float(s), float(s), [=](float px, float py) { return shape(px, py) + 9; }, hex(0xE9ECF2));
    }
    return c;
}

// The rating prompt: a white card with a coloured header holding a big star over a glow. The
// scenes draw it 900x860 and place the question, the stars and a button below the header.
Canvas rate_prompt() {
    const int w = 900, h = 860, header = 320;
    Canvas c(w, h);
    const float r = 56;
    const Sdf card_shape = [=](float px, float py) {
        return sdf::rounded_box(px, py, w / 2.0f, h / 2.0f, w / 2.0f, h / 2.0f, r);
    };
    c.fill_shape(0, 0, float(w), float(h), card_shape, hex(0xFFFFFF));
    // Intersecting the card with the half plane above y = 320 gives the header the card's rounded
    // upper corners and a straight lower edge.
    c.fill_shape(
        0, 0, float(w), float(header),
        [=](float px, float py) { return std::max(card_shape(px, py), py - float(header)); },
        [=](float, float py) { return mix(hex(0x5B6CFF), hex(0x8E4DFF), py / float(header)); });
    const float cx = w / 2.0f, cy = header / 2.0f;
    // The glow fades linearly from the centre: opacity 0.35 at distance 0, 0.175 at 65 and 0 at
    // the radius of 130, so no ring shows where the circle stops.
    c.fill_shape(
        cx - 160, cy - 160, cx + 160, cy + 160, [=](float px, float py) { return sdf::circle(px, py, cx, cy, 130); },
        [=](float px, float py) {
            const float t = std::clamp(std::hypot(px - cx, py - cy) / 130, 0.0f, 1.0f);
            return hex(0xFFFFFF, 0.35f * (1 - t));
        });
    Canvas big = star(true);
    // One and a half times the size of a star, drawn at its centre.
    Canvas scaled(240, 240);
    // Nearest-pixel enlargement from 160 to 240. Multiplying before dividing keeps the fraction: x
    // = 0, 1, 2, 3 read columns 0, 0, 1, 2, and x = 239 reads 159, the last one.
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 240; ++x) scaled.set(x, y, big.get(x * 2 / 3, y * 2 / 3));
    // The corner lands at (330, 40), so the star ends at y = 280, inside the 320 pixel header.
    c.draw(scaled, int(cx) - 120, int(cy) - 120);
    return c;
}

// The install gate: a round play button over a gift box, both in a soft circle.
Canvas video_gate() {
    const int s = 600;
    Canvas c(s, s);
    const float cx = s / 2.0f, cy = s / 2.0f;
    c.fill_shape(
        0, 0, float(s), float(s), [=](float px, float py) { return sdf::circle(px, py, cx, cy, 280); },
        [=](float, float py) { return mix(hex(0xFFB347), hex(0xFF5E62), py / s); });
    c.fill_shape(
        0, 0, float(s), float(s), [=](float px, float py) { return sdf::circle(px, py, cx, cy, 180); },
        hex(0xFFFFFF, 0.95f));
    // Subtracting 10 grows the triangle by that much. It reaches 55 to the left of the centre and
    // 95 to the right because a triangle's weight lies near its base; its centroid is then only 5
    // pixels off centre.
    c.fill_shape(
        0, 0, float(s), float(s),
        [=](float px, float py) { return sdf::triangle(px, py, cx - 55, cy - 85, cx - 55, cy + 85, cx + 95, cy) - 10; },
        hex(0xFF5E62));
    return c;
}

// Behind a dialog: the app's own dark blue, opaque, so nothing of the page below shows through.
Canvas backdrop() { return Canvas(8, 8, hex(0x0B1626)); }

Canvas toast() {
    Canvas c(800, 140);
    c.fill_shape(
        0, 0, 800, 140, [](float px, float py) { return sdf::rounded_box(px, py, 400, 70, 400, 70, 70); },
        hex(0x202124, 0.96f));
    return c;
}

// The app's background: a deep gradient with a faint block grid.
Canvas background() {
    const int w = 1080, h = 1920;
    Canvas c(w, h);
    c.vertical_gradient(hex(0x1B2A4A), hex(0x0F3D3A));
    // The width holds exactly 12 cells, while 1920 / 90 leaves a partial row at the bottom.
    const int cell = 90;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Noise takes the cell's indexes rather than the pixel's, so a cell is lightened as a
            // whole. The grid line test comes first, which keeps a pixel from getting both blends.
            const int bx = x / cell, by = y / cell;
            const float n = noise(bx, by, 3);
            if (x % cell == 0 || y % cell == 0)
                c.blend(x, y, hex(0xFFFFFF, 0.05f));
            else if (n > 0.85f)
                c.blend(x, y, hex(0xFFFFFF, 0.03f));
        }
    return c;
}

// Shapes are given in pixels of the 128x128 canvas and need to stay within it, since nothing
// scales them.
Canvas icon(const Sdf& shape) {
    Canvas c(128, 128);
    c.fill_shape(0, 0, 128, 128, shape, hex(0xFFFFFF));
    return c;
}

Canvas icon_share() {
    return icon([](float px, float py) {
        float d = std::min(
            {sdf::circle(px, py, 92, 30, 17), sdf::circle(px, py, 36, 64, 17), sdf::circle(px, py, 92, 98, 17)});
        d = std::min(d, sdf::segment(px, py, 36, 64, 92, 30, 6));
        return std::min(d, sdf::segment(px, py, 36, 64, 92, 98, 6));
    });
}

Canvas icon_policy() {
    return icon([](float px, float py) {
        // A shield with a tick cut out of it.
        const float crown = sdf::triangle(px, py, 64, 10, 108, 28, 20, 28);
        // The box spans y 27 to 69, overlapping the crown's base at 28 and the tip's upper edge at
        // 66, so the joined shield has no seams.
        const float middle = sdf::rounded_box(px, py, 64, 48, 44, 21, 1);
        const float tip = sdf::triangle(px, py, 20, 66, 108, 66, 64, 118);
        const float shield = std::min({crown, middle, tip});
        const float tick = std::min(sdf::segment(px, py, 44, 62, 58, 76, 6), sdf::segment(px, py, 58, 76, 86, 46, 6));
        // Negating the tick turns its inside out, and max then removes it from the shield, leaving
        // a transparent hole.
        return std::max(shield, -tick);
    });
}

Canvas icon_star() {
    return icon([](float px, float py) { return sdf::star(px, py, 64, 68, 58, 25, 5) - 2; });
}

Canvas icon_back() {
    return icon([](float px, float py) {
        return std::min({sdf::segment(px, py, 30, 64, 100, 64, 8), sdf::segment(px, py, 30, 64, 62, 32, 8),
                         sdf::segment(px, py, 30, 64, 62, 96, 8)});
    });
}

Canvas icon_play() {
    return icon([](float px, float py) { return sdf::triangle(px, py, 36, 20, 36, 108, 110, 64) - 4; });
}

Canvas icon_download() {
    return icon([](float px, float py) {
        const float shaft = sdf::segment(px, py, 64, 14, 64, 78, 8);
        // The barbs meet at y = 82, just below the shaft's end at 78, so the arrow keeps a clear
        // point.
        const float head = std::min(sdf::segment(px, py, 64, 82, 36, 54, 8), sdf::segment(px, py, 64, 82, 92, 54, 8));
        const float tray =
            std::min({sdf::segment(px, py, 18, 110, 110, 110, 7), sdf::segment(px, py, 18, 110, 18, 90, 7),
                      sdf::segment(px, py, 110, 110, 110, 90, 7)});
        return std::min({shaft, head, tray});
    });
}

Canvas icon_gallery() {
    return icon([](float px, float py) {
        // The absolute distance is small on both sides of the outline, so subtracting 6 leaves a
        // hollow frame 12 pixels thick. Its inner lower edge is at y = 106 - 6 = 100, where the
        // hills stand.
        const float frame = std::abs(sdf::rounded_box(px, py, 64, 64, 52, 42, 10)) - 6;
        const float sun = sdf::circle(px, py, 88, 44, 10);
        const float hill = std::max(sdf::triangle(px, py, 20, 100, 56, 52, 92, 100), py - 100);
        const float hill2 = std::max(sdf::triangle(px, py, 60, 100, 86, 70, 112, 100), py - 100);
        return std::min({frame, sun, hill, hill2});
    });
}

// The scroll handle that moves along with the tall picture.
Canvas scroll_hint() {
    Canvas c(120, 240);
    c.fill_shape(
        0, 0, 120, 240, [](float px, float py) { return sdf::rounded_box(px, py, 60, 120, 56, 116, 56); },
        hex(0x000000, 0.45f));
    c.fill_shape(
        0, 0, 120, 240,
        [](float px, float py) {
            // The upper and lower chevrons mirror each other about y = 120: their points are at 62
            // and 178.
            return std::min({sdf::segment(px, py, 36, 86, 60, 62, 6), sdf::segment(px, py, 60, 62, 84, 86, 6),
                             sdf::segment(px, py, 36, 154, 60, 178, 6), sdf::segment(px, py, 60, 178, 84, 154, 6)});
        },
        hex(0xFFFFFF));
    return c;
}

Canvas icon_check() {
    return icon([](float px, float py) {
        return std::min(sdf::segment(px, py, 22, 66, 50, 94, 11), sdf::segment(px, py, 50, 94, 106, 34, 11));
    });
}

Canvas icon_close() {
    return icon([](float px, float py) {
        return std::min(sdf::segment(px, py, 34, 34, 94, 94, 9), sdf::segment(px, py, 94, 34, 34, 94, 9));
    });
}

// Behind a title over a picture: dark at the top, fading out below it. Tinted by the scene.
Canvas scrim() {
    Canvas c(8, 128);
    for (int y = 0; y < 128; ++y) {
        // Dividing by 127 makes the last row reach t = 1, where the opacity has run out. It holds
        // 0.72 up to t = 0.6 and then falls evenly, for example to 0.36 at t = 0.8.
        const float t = float(y) / 127;
        const float alpha = t < 0.6f ? 0.72f : 0.72f * (1 - (t - 0.6f) / 0.4f);
        for (int x = 0; x < 8; ++x) c.set(x, y, hex(0xFFFFFF, alpha));
    }
    return c;
}

// A round face for a dial, white to be tinted.
Canvas dial() {
    Canvas c(256, 256);
    c.fill_shape(
        0, 0, 256, 256, [](float px, float py) { return sdf::circle(px, py, 128, 128, 127); }, hex(0xFFFFFF));
    return c;
}

// The simulated interstitial's creative: the letters AD in blocks on a rounded square.
Canvas ad_creative() {
    const int s = 700;
    Canvas c(s, s);
    c.fill_shape(
        0, 0, float(s), float(s), [=](float px, float py) { return sdf::rounded_box(px, py, 350, 350, 350, 350, 60); },
        hex(0x19AEB3));
    static const char* blocks[] = {".###..####.", "#...#.#...#", "#...#.#...#", "#####.#...#",
                                   "#...#.#...#", "#...#.#...#", "#...#.####."};
    // A cell is 50 pixels, so the 11 by 7 pattern measures 550 by 350 and starts at (75, 175),
    // centred. The loops below use those counts directly, so a change to the pattern's size must
    // be made here and there too.
    const int cell = s / 14, left = (s - 11 * cell) / 2, top = (s - 7 * cell) / 2;
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 11; ++col)
            if (blocks[row][col] == '#') c.fill_rect(left + col * cell, top + row * cell, cell, cell, hex(0xFE9CFF));
    return c;
}

}  // namespace

// Every call paints the whole set afresh and returns it in the order listed; nothing is written to
// disk here. The paths are what tells the images apart, so a new builder has to be added to this
// list to appear in the result.
std::vector<std::pair<std::string, Canvas>> make_ui_pieces() {
    std::vector<std::pair<std::string, Canvas>> pieces;
    pieces.emplace_back("ui/button.png", button());
    pieces.emplace_back("ui/card.png", card());
    pieces.emplace_back("ui/bar.png", bar());
    pieces.emplace_back("ui/bar_back.png", bar_back());
    pieces.emplace_back("ui/star_on.png", star(true));
    pieces.emplace_back("ui/star_off.png", star(false));
    pieces.emplace_back("ui/rate_prompt.png", rate_prompt());
    pieces.emplace_back("ui/video_gate.png", video_gate());
    pieces.emplace_back("ui/grey.png", backdrop());
    pieces.emplace_back("ui/toast.png", toast());
    pieces.emplace_back("ui/background.png", background());
    pieces.emplace_back("ui/icon_share.png", icon_share());
    pieces.emplace_back("ui/icon_policy.png", icon_policy());
    pieces.emplace_back("ui/icon_star.png", icon_star());
    pieces.emplace_back("ui/icon_back.png", icon_back());
    pieces.emplace_back("ui/icon_play.png", icon_play());
    pieces.emplace_back("ui/icon_download.png", icon_download());
    pieces.emplace_back("ui/icon_gallery.png", icon_gallery());
    pieces.emplace_back("ui/scroll_hint.png", scroll_hint());
    pieces.emplace_back("ui/icon_check.png", icon_check());
    pieces.emplace_back("ui/icon_close.png", icon_close());
    pieces.emplace_back("ui/dial.png", dial());
    pieces.emplace_back("ui/scrim.png", scrim());
    pieces.emplace_back("ui/ad_creative.png", ad_creative());
    return pieces;
}

}  // namespace imagegen
