// The object-model renderer: geometry, hit-testing and what lands in the pixels, drawn with a
// software renderer on a surface.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "hosts/render/SceneRenderer.h"
#include "hosts/render/ScreenLayout.h"
#include "hosts/render/SharedDrawing.h"
#include "hosts/render/TextLayout.h"
#include "hosts/render/TextureCache.h"
#include "platform/Script.h"
#include "tests/support/ObjectTree.h"
#include "tests/support/SoftwareCanvas.h"

using namespace hosts::render;
using platform::Colour;
using platform::Object;

namespace {

Colour hex(const char* t) { return *Colour::parse_html(t); }

using test_support::child;

std::unique_ptr<Object> root_object() {
    auto root = std::make_unique<Object>("Root");
    root->rect().size = {1080, 1920};
    root->add_image().set_colour(hex("#0E2A33"));
    return root;
}

using Canvas = test_support::SoftwareCanvas;

std::uint32_t rgb(const char* t) {
    Colour c = hex(t);
    return (std::uint32_t(std::lround(c.r * 255)) << 16) | (std::uint32_t(std::lround(c.g * 255)) << 8) |
           std::uint32_t(std::lround(c.b * 255));
}

}  // namespace

TEST(SceneRenderer, DrawsColoursFillsAndPressedButtons) {
    auto root = root_object();
    Object& bar = child(*root, "Bar", {0, 0}, {0, 0}, {400, 200}, {100, 100});
    bar.add_image().set_colour(hex("#B21818"));
    bar.image()->set_fill_horizontal(true);
    bar.image()->set_fill_amount(0.5f);
    Object& column = child(*root, "Column", {0, 0}, {0, 0}, {200, 400}, {600, 100});
    column.add_image().set_colour(hex("#19AEB3"));
    column.image()->set_fill_amount(0.25f);  // vertical: grows from the bottom
    Object& button = child(*root, "Button", {0, 0}, {0, 0}, {300, 150}, {100, 1500});
    button.add_image().set_colour(hex("#19AEB3"));
    button.add_button();
    Object& quad = child(*root, "Quad", {0, 0}, {0, 0}, {100, 100}, {800, 1500});
    quad.add_renderer().set_material_colour(hex("#00FF00"));

    Canvas canvas(540, 960);
    canvas.draw(*root);
    EXPECT_EQ(canvas.at(150, 150), rgb("#B21818"));
    EXPECT_EQ(canvas.at(450, 150), rgb("#0E2A33"));  // past the fill
    EXPECT_EQ(canvas.at(700, 140), rgb("#19AEB3"));
    EXPECT_EQ(canvas.at(700, 300), rgb("#0E2A33"));  // above a quarter
    EXPECT_EQ(canvas.at(250, 1575), rgb("#19AEB3"));
    EXPECT_EQ(canvas.at(850, 1550), rgb("#00FF00"));
    EXPECT_TRUE(canvas.scene->problems().empty());

    canvas.scene->set_pressed(&button);
    canvas.draw(*root);
    std::uint32_t pressed = canvas.at(250, 1575);
    EXPECT_NE(pressed, rgb("#19AEB3"));
    EXPECT_LT(pressed & 0xFF, rgb("#19AEB3") & 0xFF);  // darker
}

TEST(SceneRenderer, LabelsInkInsideTheirRectangleInTheirColour) {
    auto root = root_object();
    Object& title = child(*root, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 200});
    auto& label = title.add_label();
    label.set_text("\u0627\u0644\u0625\u0636\u0627\u0641\u0627\u062A");  // الإضافات
    label.set_colour(hex("#FE9CFF"));
    label.set_font_size(90);

    Canvas canvas(1080, 1920);
    canvas.draw(*root);
    int inside = 0, outside = 0;
    for (int y = 1; y < 1920; y += 2)
        for (int x = 0; x < 1080; x += 2) {
            bool in = x >= 140 && x < 940 && y >= 860 && y < 1060;
            if (canvas.at(float(x), float(y)) == rgb("#FE9CFF")) (in ? inside : outside)++;
        }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
    // Natural alignment of Arabic is to the right: more ink right of the centre than left.
    int right = 0, left = 0;
    for (int y = 860; y < 1060; y += 2)
        for (int x = 140; x < 940; x += 2)
            if (canvas.at(float(x), float(y)) != rgb("#0E2A33")) (x >= 540 ? right : left)++;
    EXPECT_GT(right, left);
}

TEST(SceneRenderer, ALabelAsWideAsTheMeasureOfItsTextHoldsItOnOneLineWithFallbackCharacters) {
    // The arrows and the check mark come from a fallback face; the layout's measure must count
    // them as drawn, or the text would wrap or shrink in a box made to its measure.
    const std::string text = "Next \u2192 \u2713 Done \u2193";
    const float width = FontMeasure(shared_fonts()).text_width(text, 60, false);
    auto root = root_object();
    Object& o = child(*root, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {std::ceil(width) + 1, 100});
    auto& label = o.add_label();
    label.set_text(text);
    label.set_colour(hex("#FFFFFF"));
    label.set_font_size(60);
    label.set_align(platform::TextAlign::Left);

    Canvas canvas(1080, 1920);
    canvas.scene->set_recording(true);
    canvas.draw(*root);
    ASSERT_EQ(canvas.layout.scale(), 1.0f);
    ASSERT_EQ(canvas.scene->drawn_texts().size(), 1u);
    const DrawnText& t = canvas.scene->drawn_texts()[0];
    ASSERT_EQ(t.wanted_size, 60);
    EXPECT_TRUE(t.fits);
    EXPECT_EQ(t.style.size, 60) << "shrunk to fit";
    EXPECT_TRUE(t.missing.empty());
    const TextLayout laid = layout_text(shared_fonts(), text, t.style);
    EXPECT_EQ(laid.lines.size(), 1u);
    // The ink ends inside the box, past where the text's last word starts.
    EXPECT_LE(t.ink.x + t.ink.w, t.box.x + t.box.w + 2);
    EXPECT_GT(t.ink.x + t.ink.w, t.box.x + int(width * 0.9f));
}

TEST(SceneRenderer, MissingImagesAreNamedAndDrawnAsTheirColour) {
    auto root = root_object();
    Object& pic = child(*root, "Pic", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
    pic.add_image().set_sprite("ui/nope.png");
    pic.image()->set_colour(hex("#123456"));

    Canvas canvas(1080, 1920);
    canvas.draw(*root);
    ASSERT_EQ(canvas.scene->problems().size(), 1u);
    EXPECT_NE(canvas.scene->problems()[0].find("/Root/Pic"), std::string::npos);
    EXPECT_NE(canvas.scene->problems()[0].find("ui/nope.png"), std::string::npos);
    EXPECT_EQ(canvas.at(540, 960), rgb("#123456"));  // still drawn, as its colour
}

TEST(SceneRenderer, AWideOutputShowsThePortraitScreenOverTheDimmedBackground) {
    auto root = root_object();
    root->rect().anchor_min = {0, 0};
    root->rect().anchor_max = {1, 1};
    // 1000 x 600 dp: the screen is a 450 x 600 column in the middle; the background covers the
    // rest, dimmed, and nothing is left black.
    Canvas canvas(1000, 600);
    canvas.density = 1;
    canvas.draw(*root);
    EXPECT_EQ(canvas.layout.input().screen.x, 275);
    EXPECT_EQ(canvas.layout.input().screen.width, 450);
    EXPECT_EQ(canvas.pixel(500, 300), rgb("#0E2A33"));
    for (int x : {5, 990}) {
        const std::uint32_t side = canvas.pixel(x, 300);
        EXPECT_NE(side, rgb("#0E2A33")) << x;
        EXPECT_NE(side, 0u) << x;
        EXPECT_LT(side & 0xFF, rgb("#0E2A33") & 0xFF) << x;  // the same colour, darker
    }
}

TEST(SceneRenderer, AScrolledColumnShowsOnlyWhatIsInsideIt) {
    auto root = root_object();
    root->rect().anchor_min = {0, 0};
    root->rect().anchor_max = {1, 1};
    Object& list = child(*root, "List", {0, 0}, {0, 0}, {1080, 400}, {0, 100});
    list.rect().stack = {platform::StackAxis::Column, 0, {}, platform::StackAlign::Start, true};
    for (const char* colour : {"#D02020", "#20B040", "#2040D0"}) {
        Object& item = child(list, colour, {0.5f, 0.5f}, {0.5f, 0.5f}, {1080, 300});
        item.add_image().set_colour(hex(colour));
    }
    Canvas canvas(1080, 1920);
    canvas.draw(*root);
    EXPECT_EQ(canvas.at(540, 450), rgb("#D02020"));
    EXPECT_EQ(canvas.at(540, 150), rgb("#20B040"));
    EXPECT_EQ(canvas.at(540, 550), rgb("#0E2A33"));  // above the column: the red item is cut
    EXPECT_EQ(canvas.at(540, 50), rgb("#0E2A33"));   // below it
    ASSERT_TRUE(canvas.layout.scroll_by(list, 500));
    canvas.draw(*root);
    EXPECT_EQ(canvas.at(540, 450), rgb("#20B040"));
    EXPECT_EQ(canvas.at(540, 150), rgb("#2040D0"));
}

namespace {

// A 60x60 white square with corners of radius 20, transparent outside, saved as a PNG.
struct RoundedSquare {
    // One file per process: ctest runs the tests of this file side by side.
    std::string path = testing::TempDir() + "rounded_square_" + std::to_string(::getpid()) + ".png";
    RoundedSquare() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 60, 60, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x) {
                const float cx = std::clamp(x + 0.5f, 20.0f, 40.0f), cy = std::clamp(y + 0.5f, 20.0f, 40.0f);
                const bool in = std::hypot(x + 0.5f - cx, y + 0.5f - cy) <= 20;
                static_cast<std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = in ? 0xFFFFFFFFu : 0u;
            }
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }
    ~RoundedSquare() { std::remove(path.c_str()); }
};

}  // namespace

TEST(SceneRenderer, NineSliceKeepsCornerRadiusWhenStretched) {
    RoundedSquare square;
    auto root = root_object();
    // 600x200 canvas units from x 100, y 100 (y up): ten times wider and over three times taller.
    Object& box = child(*root, "Box", {0, 0}, {0, 0}, {600, 200}, {100, 100});
    box.add_image().set_sprite("square.png");
    Canvas canvas(1080, 1920, [&](const std::string&) { return square.path; });
    const std::uint32_t white = 0xFFFFFF, back = rgb("#0E2A33");
    struct Probe {
        float x, y;  // from the box's top-left corner, right and down
        bool sliced_white, stretched_white;
    };
    const Probe probes[] = {
        {2.5f, 2.5f, false, false},    // the very corner is outside the rounding either way
        {4.5f, 4.5f, false, false},    // just outside a radius of 20
        {9.5f, 9.5f, true, false},     // inside a radius of 20, outside the stretched ellipse
        {30.5f, 2.5f, true, false},    // past the corner along the top edge: straight
        {2.5f, 40.5f, true, false},    // below the corner along the left edge: straight
        {300.5f, 100.5f, true, true},  // the middle
    };
    for (bool sliced : {false, true}) {
        box.image()->set_slice(sliced ? platform::Slice{24, 24, 24, 24} : platform::Slice{});
        canvas.draw(*root);
        for (const Probe& p : probes) {
            const bool want = sliced ? p.sliced_white : p.stretched_white;
            // The top-left corner and, mirrored, the bottom-right one.
            EXPECT_EQ(canvas.at(100 + p.x, 300 - p.y), want ? white : back)
                << (sliced ? "sliced" : "stretched") << " top-left +" << p.x << ",+" << p.y;
            EXPECT_EQ(canvas.at(700 - p.x, 100 + p.y), want ? white : back)
                << (sliced ? "sliced" : "stretched") << " bottom-right -" << p.x << ",-" << p.y;
        }
    }
    EXPECT_TRUE(canvas.scene->problems().empty());
}

TEST(SceneRenderer, NineSliceFillShrinksTheShapeAndSmallBoxesShrinkTheBorders) {
    RoundedSquare square;
    auto root = root_object();
    Object& bar = child(*root, "Bar", {0, 0}, {0, 0}, {600, 200}, {100, 100});
    bar.add_image().set_sprite("square.png");
    bar.image()->set_slice({24, 24, 24, 24});
    bar.image()->set_fill_horizontal(true);
    bar.image()->set_fill_amount(0.5f);
    // Smaller than its borders (24 + 24 > 30): the corners shrink to fit, the middle still shows.
    Object& chip = child(*root, "Chip", {0, 0}, {0, 0}, {30, 30}, {100, 1000});
    chip.add_image().set_sprite("square.png");
    chip.image()->set_slice({24, 24, 24, 24});
    // Half as tall as its borders: all four shrink by one half, so the corners stay round
    // (radius 10) rather than turning into ellipses 20 wide.
    Object& slim = child(*root, "Slim", {0, 0}, {0, 0}, {400, 24}, {100, 1200});
    slim.add_image().set_sprite("square.png");
    slim.image()->set_slice({24, 24, 24, 24});
    Canvas canvas(1080, 1920, [&](const std::string&) { return square.path; });
    canvas.draw(*root);
    const std::uint32_t white = 0xFFFFFF, back = rgb("#0E2A33");
    EXPECT_EQ(canvas.at(100 + 12.5f, 1224 - 0.5f), white);  // the straight top edge past a corner
    EXPECT_EQ(canvas.at(100 + 1.5f, 1224 - 1.5f), back);    // outside the round corner
    EXPECT_EQ(canvas.at(100 + 270.5f, 200), white);         // inside the filled half
    EXPECT_EQ(canvas.at(100 + 297.5f, 200), white);         // its straight right edge, mid-height
    EXPECT_EQ(canvas.at(100 + 297.5f, 297.5f), back);       // its rounded top-right corner
    EXPECT_EQ(canvas.at(100 + 330.5f, 200), back);          // past the fill
    EXPECT_EQ(canvas.at(115, 1015), white);
    EXPECT_EQ(canvas.at(100.5f, 1029.5f), back);
}

namespace {

// Repaints a one-colour picture file (the renderer reads it only when it has no texture).
void paint_file(const std::string& path, std::uint32_t rgb, int size = 8) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF000000u | rgb);
    EXPECT_EQ(SDL_SaveBMP(s, path.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(s);
}

}  // namespace

TEST(SceneRenderer, ImagesOnlyScenesGoneDrewAreReleasedAndTheCurrentScenesStay) {
    const std::string dir = testing::TempDir() + "texture_cache_" + std::to_string(::getpid()) + "_";
    Canvas canvas(540, 960, [&](const std::string& name) { return dir + name; });
    auto scene = [](const char* sprite) {
        auto root = root_object();
        child(*root, "Pic", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400}).add_image().set_sprite(sprite);
        return root;
    };
    const std::uint32_t red = 0xD02020, green = 0x20B040, blue = 0x2040D0;

    // The first scene draws "first.bmp"; then a second scene draws "second.bmp" and hides it.
    auto first = scene("first.bmp");
    paint_file(dir + "first.bmp", red);
    canvas.draw(*first);
    EXPECT_EQ(canvas.at(540, 960), red);
    auto second = scene("second.bmp");
    paint_file(dir + "second.bmp", green);
    canvas.draw(*second);
    second->find_child("Pic")->set_active(false);
    canvas.draw(*second);
    canvas.scene->release_unused(*second);

    // Both files change on disk: only the released picture is read again.
    paint_file(dir + "first.bmp", blue);
    paint_file(dir + "second.bmp", blue);
    second->find_child("Pic")->set_active(true);
    canvas.draw(*second);
    EXPECT_EQ(canvas.at(540, 960), green) << "the current scene names it: kept";
    canvas.draw(*first);
    EXPECT_EQ(canvas.at(540, 960), blue) << "only a scene that is gone drew it: released";

    // A picture drawn in the last frame stays even when the scene does not name it (an overlay's).
    paint_file(dir + "first.bmp", red);
    canvas.scene->release_unused(*second);
    canvas.draw(*first);
    EXPECT_EQ(canvas.at(540, 960), blue);
    std::remove((dir + "first.bmp").c_str());
    std::remove((dir + "second.bmp").c_str());
}

namespace {

// A w x h picture, black but for a white first column in every run of `period` columns.
void stripes_file(const std::string& path, int w, int h, int period) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] =
                x % period == 0 ? 0xFFFFFFFFu : 0xFF000000u;
    EXPECT_EQ(SDL_SaveBMP(s, path.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(s);
}

}  // namespace

TEST(SceneRenderer, APictureDrawnSmallIsHeldAtTheSizeDrawnAndAtFullDetailWhenDrawnLarge) {
    const std::string file = testing::TempDir() + "stripes_" + std::to_string(::getpid()) + ".bmp";
    stripes_file(file, 512, 512, 8);
    Canvas canvas(1080, 1920, [&](const std::string&) { return file; });
    auto root = root_object();
    Object& pic = child(*root, "Pic", {0, 0}, {0, 0}, {64, 64}, {0, 0});
    pic.add_raw_image().set_texture("stripes.bmp");

    // At an eighth of its size every output pixel is the mean of its 8x8 block: one white
    // column in eight, a dark grey. Sampling the full picture would give black or white.
    canvas.draw(*root);
    const std::uint32_t grey = canvas.at(20.5f, 20.5f);
    EXPECT_NEAR(int(grey & 0xFF), 255 / 8, 2) << std::hex << grey;
    EXPECT_EQ(canvas.at(40.5f, 50.5f), grey);

    // Drawn at its own size the same picture shows every stripe.
    pic.rect().size = {512, 512};
    canvas.draw(*root);
    EXPECT_EQ(canvas.at(8.5f, 300.5f), 0xFFFFFFu);
    EXPECT_EQ(canvas.at(9.5f, 300.5f), 0x000000u);
    std::remove(file.c_str());
}

TEST(SceneRenderer, PicturesNotDrawnLastAreKeptWithinTheBudgetTheOldestGoingFirst) {
    const std::string dir = testing::TempDir() + "texture_budget_" + std::to_string(::getpid()) + "_";
    Canvas canvas(1080, 1920, [&](const std::string& name) { return dir + name; });
    auto root = root_object();
    Object& pic = child(*root, "Pic", {0, 0}, {0, 0}, {1024, 1024}, {0, 0});
    pic.add_raw_image();
    // Pictures of 4 MiB each drawn one after another, till they pass the budget.
    const int pictures = int(TextureCache::default_budget / (4 << 20)) + 2;
    for (int i = 0; i < pictures; ++i) {
        paint_file(dir + std::to_string(i) + ".bmp", 0xD02020, 1024);
        pic.raw_image()->set_texture(std::to_string(i) + ".bmp");
        canvas.draw(*root);
    }
    canvas.draw(*root);  // the last one again: the others are idle now
    const std::uint32_t blue = 0x2040D0;
    for (int i = 0; i < pictures; ++i) paint_file(dir + std::to_string(i) + ".bmp", blue);
    for (int i : {pictures - 2, 0}) {
        pic.raw_image()->set_texture(std::to_string(i) + ".bmp");
        canvas.draw(*root);
        EXPECT_EQ(canvas.at(500, 500), i == 0 ? blue : 0xD02020u) << "picture " << i;
    }
    for (int i = 0; i < pictures; ++i) std::remove((dir + std::to_string(i) + ".bmp").c_str());
}
