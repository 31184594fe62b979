// Right-to-left layouts: the renderer draws the screen mirrored (rectangles, fills, start/end
// alignment, pointing art flipped, content pictures upright) and hits what it drew.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "hosts/render/SceneRenderer.h"
#include "hosts/render/SharedDrawing.h"
#include "platform/Object.h"
#include "tests/support/ObjectTree.h"
#include "tests/support/SoftwareCanvas.h"

using namespace hosts::render;
using platform::Colour;
using platform::Object;

namespace {

constexpr std::uint32_t red = 0xFF0000, blue = 0x0000FF, green = 0x00FF00, yellow = 0xFFFF00, back = 0x000000;

// A 20x10 picture: left half red, right half blue, so a flip shows.
struct HalfAndHalf {
    std::string path = testing::TempDir() + "half_and_half_" + std::to_string(::getpid()) + ".png";
    HalfAndHalf() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x)
                static_cast<std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = 0xFF000000u | (x < 10 ? red : blue);
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }
    ~HalfAndHalf() { std::remove(path.c_str()); }
};

// Anchored and pivoted at the same point of its parent.
Object& child(Object& parent, const std::string& name, platform::Vec2 anchor, platform::Vec2 size, platform::Vec2 pos,
              platform::Mirror mirror = platform::Mirror::Place) {
    Object& o = test_support::child(parent, name, anchor, anchor, size, pos);
    o.rect().mirror = mirror;
    return o;
}

struct Screen {
    HalfAndHalf sprite;
    std::unique_ptr<Object> root = std::make_unique<Object>("Root");
    Object *arrow, *picture, *bar, *kept, *dot, *label;
    Screen() {
        root->rect().size = {1080, 1920};
        root->add_image().set_colour({0, 0, 0, 1});
        arrow = &child(*root, "Arrow", {0, 1}, {200, 100}, {40, -40}, platform::Mirror::Flip);
        arrow->add_image().set_sprite("half");
        arrow->add_button();
        picture = &child(*root, "Picture", {0, 0.5f}, {200, 100}, {40, 0});
        picture->add_image().set_sprite("half");
        bar = &child(*root, "Bar", {0, 0}, {400, 100}, {100, 100});
        bar->add_image().set_colour({0, 1, 0, 1});
        bar->image()->set_fill_horizontal(true);
        bar->image()->set_fill_amount(0.25f);
        kept = &child(*root, "Kept", {0, 0}, {300, 300}, {600, 300}, platform::Mirror::None);
        dot = &child(*kept, "Dot", {0, 0}, {100, 100}, {0, 0});
        dot->add_image().set_colour({1, 1, 0, 1});
        label = &child(*root, "Label", {0.5f, 1}, {1000, 120}, {0, -400});
        label->add_label().set_text("Start");
        label->label()->set_colour({1, 1, 1, 1});
        label->label()->set_font_size(60);
        label->label()->set_align(platform::TextAlign::Start);
    }
};

// The canvas, 1080 x 1920, and the colour at a point in canvas units, y up.
struct Canvas : test_support::SoftwareCanvas {
    explicit Canvas(const std::string& sprite)
        : SoftwareCanvas(1080, 1920, [sprite](const std::string& name) { return name == "half" ? sprite : ""; }) {}
    std::uint32_t at(int x, int y_up) const { return pixel(x, 1919 - y_up); }
};

}  // namespace

TEST(Mirror, RightToLeftDrawsTheMirrorImageWithContentPicturesUpright) {
    Screen s;
    Canvas c(s.sprite.path);
    struct Probe {
        const char* what;
        int x, y;
        std::uint32_t ltr, rtl;  // colour at (x, y) left to right, and at (1079 - x, y) right to left
    };
    const Probe probes[] = {
        {"arrow, left end", 60, 1830, red, red},  // flipped: the mirror image of itself
        {"arrow, right end", 220, 1830, blue, blue},
        {"picture, left end", 60, 960, red, blue},  // placed: mirrored rectangle, upright picture
        {"picture, right end", 220, 960, blue, red},
        {"fill, start", 150, 150, green, green},  // grows from the line's start side
        {"fill, past a quarter", 300, 150, back, back},
    };
    for (bool rtl : {false, true}) {
        c.draw(*s.root, rtl);
        for (const Probe& p : probes) {
            if (!rtl)
                EXPECT_EQ(c.at(p.x, p.y), p.ltr) << p.what << ", left to right";
            else
                EXPECT_EQ(c.at(1079 - p.x, p.y), p.rtl) << p.what << ", right to left";
        }
        // What keeps its left-to-right place keeps it with everything under it.
        EXPECT_EQ(c.at(650, 350), yellow) << (rtl ? "right to left" : "left to right");
        EXPECT_EQ(c.at(1079 - 650, 350), back);
        // A start-aligned label starts at the left, or at the right.
        int left_ink = 0, right_ink = 0;
        for (int y = 1400; y < 1520; ++y)
            for (int x = 40; x < 1040; ++x)
                if (c.at(x, y) != back) (x < 540 ? left_ink : right_ink)++;
        EXPECT_GT(rtl ? right_ink : left_ink, 100);
        EXPECT_EQ(rtl ? left_ink : right_ink, 0);
    }
}

TEST(Mirror, PointerHitsAndRectanglesFollowTheMirroredLayout) {
    Screen s;
    Canvas c(s.sprite.path);
    c.draw(*s.root, false);
    const CanvasRect ltr = c.layout.box(*s.arrow)->rect;
    EXPECT_EQ(c.layout.button_at(*s.root, {140, 1830}), s.arrow);
    c.draw(*s.root, true);
    const CanvasRect rtl = c.layout.box(*s.arrow)->rect;
    EXPECT_FLOAT_EQ(rtl.x, 1080 - ltr.x - ltr.w);
    EXPECT_FLOAT_EQ(rtl.y, ltr.y);
    EXPECT_EQ(c.layout.button_at(*s.root, {140, 1830}), nullptr);
    EXPECT_EQ(c.layout.button_at(*s.root, {940, 1830}), s.arrow);
    // Under a kept subtree nothing moves.
    const CanvasRect dot = c.layout.box(*s.dot)->rect;
    EXPECT_FLOAT_EQ(dot.x, 600);
    EXPECT_FLOAT_EQ(dot.y, 300);
}
