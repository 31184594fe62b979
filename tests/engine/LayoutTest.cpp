// The layout: where objects land for every screen shape, inset, text size and direction.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>

#include "engine/Layout.h"
#include "platform/Script.h"
#include "tests/support/ObjectTree.h"

using engine::CanvasRect;
using engine::Layout;
using engine::LayoutInput;
using platform::Object;

namespace {

// Text as a monospaced font lays it out: each character half the size wide, lines 1.25 sizes
// tall, wrapped at the width.
struct MonoMeasure final : engine::TextMeasure {
    // The line count comes from whole characters per line, without regard to words: at size 40 a
    // width of 400 holds 20, so 40 characters make two lines of 50. The floor of one character per
    // line keeps a width below half the size from dividing by zero. Empty text is 0 tall.
    float text_height(const std::string& text, float size, bool, float width) const override {
        const float per_line = std::max(1.0f, std::floor(width / (size / 2)));
        return std::ceil(float(text.size()) / per_line) * size * 1.25f;
    }
    // The width of the whole text on one line, unwrapped: 22 characters at size 40 are 440 units.
    // Both measures ignore the bold flag, so weight does not change an expected number.
    float text_width(const std::string& text, float size, bool) const override { return float(text.size()) * size / 2; }
};

using test_support::child;

// With anchors on opposite corners the rectangle is the parent's less the margins, which are given
// as left, top, right, bottom. Any size the object already had is left in place.
void stretch(Object& o, platform::Margins margin = {}) {
    o.rect().anchor_min = {0, 0};
    o.rect().anchor_max = {1, 1};
    o.rect().margin = margin;
}

// The image gives the root something drawn over the whole canvas, so pointer tests get the root
// back where nothing lies above it. The caller owns the tree and must keep the pointer while it
// uses the children's references.
std::unique_ptr<Object> screen_root() {
    auto root = std::make_unique<Object>("Root");
    stretch(*root);
    root->add_image();
    return root;
}

// Items start at the top, so spare room stays at the bottom unless a child has flex or the test
// changes the alignment.
platform::Stack column(float spacing = 0, platform::Margins padding = {}, bool scroll = false) {
    return {platform::StackAxis::Column, spacing, padding, platform::StackAlign::Start, scroll};
}

// Holds what a layout pass needs and keeps the Layout between passes, so a scroll offset set by
// one call still applies in the next. Tests change the input directly to try other insets,
// directions and text sizes.
struct Fixture {
    MonoMeasure measure;
    Layout layout;
    std::uint64_t generation = 0;
    LayoutInput input;
    // The default screen gives a scale of 1, so canvas units and pixels are the same numbers in
    // tests that do not choose another shape.
    Fixture(int w = 1080, int h = 1920, float density = 2.625f) {
        engine::Display d;
        d.width = w;
        d.height = h;
        d.density = density;
        input.screen = engine::screen_of(d);
    }
    // Runs a layout pass with a new generation number and then reads the box, so changes made to
    // objects or input since the last call show in the result. Tests also call it just for the
    // pass and then query the layout themselves. An object without a box, such as an inactive one,
    // fails the test and yields an empty rectangle instead of a null dereference.
    CanvasRect rect(const Object& root, const Object& o) {
        layout.update(root, 1, ++generation, input, measure);
        const engine::LayoutBox* b = layout.box(o);
        EXPECT_NE(b, nullptr) << o.path();
        return b ? b->rect : CanvasRect{};
    }
};

// Rectangles are x, y, width and height in canvas units, with y rising from the bottom edge. Each
// side is compared on its own, so a failure shows which one is off.
void expect_rect(const CanvasRect& r, const CanvasRect& want, const std::string& what) {
    EXPECT_NEAR(r.x, want.x, 0.01) << what;
    EXPECT_NEAR(r.y, want.y, 0.01) << what;
    EXPECT_NEAR(r.w, want.w, 0.01) << what;
    EXPECT_NEAR(r.h, want.h, 0.01) << what;
}

}  // namespace

TEST(Layout, TheCanvasIsAPhoneAcrossOrWiderInDpAndTheSafeAreaAColumnOfAtMost600Dp) {
    struct Case {
        const char* name;
        int w, h;
        float density, canvas_width, canvas_height, scale;
    };
    // Phones are 1080 units across; on a wider screen a unit keeps its phone length in dp.
    for (const Case& c : {Case{"16:9 phone", 1080, 1920, 2.625f, 1080, 1920, 1},
                          Case{"360 dp phone", 720, 1280, 2, 1080, 1920, 2.0f / 3},
                          Case{"20:9 phone", 1080, 2400, 2.625f, 1080, 2400, 1},
                          Case{"dense phone", 1440, 3200, 3.5f, 1080, 2400, 4.0f / 3},
                          Case{"800 dp tablet", 1600, 2560, 2, 2100, 3360, 1600.0f / 2100}}) {
        Fixture f(c.w, c.h, c.density);
        auto root = screen_root();
        expect_rect(f.rect(*root, *root), {0, 0, c.canvas_width, c.canvas_height}, c.name);
        EXPECT_FLOAT_EQ(f.layout.scale(), c.scale) << c.name;
        // A dp is 2.625 units, or more on a phone narrower than 411 dp, where the canvas is still
        // 1080 units across. At 720 pixels and density 2 the factor is 411.4286 * 2 / 720 = 1.143,
        // so 48 dp are 144 units, which the scale of 2/3 turns into 96 pixels. On the tablet the
        // ratio is 0.51 and the maximum holds it at 1, giving 126.
        EXPECT_NEAR(f.layout.dp(48), 48 * 2.625f * std::max(1.0f, 411.4286f * c.density / float(c.w)), 0.05f) << c.name;
        // The safe area: the whole width of a phone, a centred column of 600 dp on the tablet.
        const float column = std::min(c.canvas_width, 600 * 2.625f);
        // On the tablet the column is 600 * 2.625 = 1575 of 2100 units, so it starts at 262.5. On
        // the phones 1080 is the smaller value and the start is 0.
        expect_rect(f.layout.safe_area(), {(c.canvas_width - column) / 2, 0, column, c.canvas_height}, c.name);
    }
}

TEST(Layout, CellsBoundedInWidthShareAWideColumnAndPicturesKeepTheirAspect) {
    for (const auto& [w, density, per_line] : {std::tuple{1080, 2.625f, 2}, std::tuple{1600, 2.0f, 3}}) {
        Fixture f(w, 2560, density);
        auto root = screen_root();
        Object& grid = child(*root, "Grid", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
        grid.rect().anchor_min = {0, 0.5f};
        grid.rect().anchor_max = {1, 0.5f};
        grid.rect().area = platform::Area::Safe;  // 1080 units on the phone, 1575 on the tablet
        grid.rect().stack = column(30);
        std::vector<Object*> cards;
        for (int i = 0; i < 6; ++i) {
            Object& card = child(grid, "Card" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100});
            card.rect().cell = 0.5f;
            // The limit decides how many cards share a line. On the phone two cards take (1080 -
            // 30) / 2 = 525 each, within 560. On the tablet two would take 772.5, so a third joins
            // them and each gets (1575 - 60) / 3 = 505.
            card.rect().cell_max = 560;
            cards.push_back(&card);
        }
        Object& shot = child(grid, "Shot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
        shot.rect().cell = 1;
        // The aspect is width over height, so the height of 0 given above is replaced by half the
        // width the cell receives.
        shot.rect().aspect = 2;
        f.rect(*root, grid);
        int on_first_line = 0;
        // Cards on the same line share the same y, so counting those level with the first gives
        // the number per line. The boxes come from the single pass run just above.
        for (Object* c : cards) on_first_line += f.layout.box(*c)->rect.y == f.layout.box(*cards[0])->rect.y;
        EXPECT_EQ(on_first_line, per_line) << w;
        const CanvasRect r = f.layout.box(shot)->rect;
        EXPECT_NEAR(r.h, r.w / 2, 0.01) << w;
    }
}

TEST(Layout, AWideDisplayHoldsAPortraitColumnAndOnlyTheInsetsThatReachIt) {
    engine::Display wide;  // a desktop window
    wide.width = 1000;
    wide.height = 600;
    wide.density = 1;
    wide.insets = {10, 20, 300, 30};
    const engine::ScreenShape s = engine::screen_of(wide);
    // The column is three quarters of the height, 600 * 3 / 4 = 450, and is centred at (1000 -
    // 450) / 2 = 275.
    EXPECT_EQ(s.width, 450);
    EXPECT_EQ(s.height, 600);
    EXPECT_EQ(s.x, 275);
    // Insets are top, bottom, left, right. The left one covers 0 to 300 and so reaches 25 into a
    // column that starts at 275. The right one begins at 970, past the column's end at 725, and
    // becomes 0. Top and bottom are unchanged because the column has the full height.
    EXPECT_EQ(s.insets, (engine::Insets{10, 20, 25, 0}));
    engine::Display portrait;
    portrait.width = 540;
    portrait.height = 1200;
    const engine::ScreenShape tall = engine::screen_of(portrait);
    EXPECT_EQ(tall.width, 540);
    EXPECT_EQ(tall.x, 0);
}

TEST(Layout, APhoneOnItsSideKeepsAPhonesWidthSoItsControlsKeepTheirSize) {
    engine::Display side;  // 640 x 360 dp
    side.width = 1920;
    side.height = 1080;
    side.density = 3;
    const engine::ScreenShape s = engine::screen_of(side);
    // 411.4286 dp * 3 = 1234.3 pixels, cut to a whole pixel.
    EXPECT_EQ(s.width, 1234);  // a phone's 411 dp, not three quarters of its height (270 dp)
    EXPECT_EQ(s.x, (1920 - 1234) / 2);
    engine::Layout layout;
    engine::LayoutInput input;
    input.screen = s;
    const auto root = std::make_unique<Object>("Root");
    layout.update(*root, 1, 1, input, MonoMeasure{});
    // The tolerance is wide because the column was rounded to 1234 pixels, which shifts the units
    // per dp very slightly from 2.625.
    EXPECT_NEAR(layout.dp(48), 48 * engine::units_per_dp, 0.5);  // a phone's units
}

TEST(Layout, RectsFollowAnchorsPivotsStretchingAndPosition) {
    struct Case {
        const char* name;
        platform::Vec2 anchor_min, anchor_max, pivot, size, pos;
        platform::Margins margin;
        CanvasRect expected;
    };
    // The canvas is 1080 by 1920 with y rising. For the top right case the anchor is (1080, 1920)
    // and the pivot is the object's own top right corner, so x = 1080 - 200 - 10 = 870 and y =
    // 1920 - 100 - 10 = 1810. For the stretched case the bottom margin of 200 gives y, and the
    // height is 1920 - 100 - 200 = 1620.
    const std::vector<Case> cases = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}, {}, {490, 910, 100, 100}},
        {"bottom left, moved", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {}, {10, 20, 100, 50}},
        {"top right, moved in", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -10}, {}, {870, 1810, 200, 100}},
        {"top left, pivot left", {0, 1}, {0, 1}, {0, 0.5f}, {300, 40}, {50, -100}, {}, {50, 1800, 300, 40}},
        // Stretched both ways, less the margins; the position still moves it.
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {60, 100, 60, 200}, {60, 200, 960, 1620}},
        {"stretched, moved", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {5, -5}, {60, 0, 60, 0}, {65, -5, 960, 1920}},
        // Stretched across, fixed in height at the top.
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 150}, {0, 0}, {60, 0, 60, 0}, {60, 1770, 960, 150}},
    };
    for (const auto& c : cases) {
        Fixture f;
        auto root = screen_root();
        Object& o = child(*root, "O");
        o.rect().anchor_min = c.anchor_min;
        o.rect().anchor_max = c.anchor_max;
        o.rect().pivot = c.pivot;
        o.rect().size = c.size;
        o.rect().local_position = {c.pos.x, c.pos.y, 0};
        o.rect().margin = c.margin;
        expect_rect(f.rect(*root, o), c.expected, c.name);
    }
    // Nested: a child's anchor is taken inside its parent's rectangle.
    Fixture f;
    auto root = screen_root();
    Object& panel = child(*root, "Panel", {0, 0}, {0, 0}, {400, 400}, {100, 200});
    // The panel covers 100 to 500 across and 200 to 600 up, so its top right corner is (500, 600)
    // and the 50 unit square pinned there starts at (450, 550).
    Object& corner = child(panel, "Corner", {1, 1}, {1, 1}, {50, 50});
    expect_rect(f.rect(*root, corner), {450, 550, 50, 50}, "corner");
}

TEST(Layout, AColumnStacksItsShownChildrenAndGivesSpareRoomByFlex) {
    Fixture f;
    auto root = screen_root();
    Object& page = child(*root, "Page");
    stretch(page);
    page.rect().stack = column(20, {60, 100, 60, 50});
    Object& header = child(page, "Header", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 150});
    // Anchors spread from 0 to 1 across make the header fill the width between the paddings, 1080
    // - 120 = 960, in spite of its own width of 0. The icon's anchors meet in one point, so it
    // keeps its 240 and is centred.
    header.rect().anchor_min.x = 0;
    header.rect().anchor_max.x = 1;
    Object& icon = child(page, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {240, 240});
    Object& gone = child(page, "Gone", {0.5f, 0.5f}, {0.5f, 0.5f}, {960, 500});
    // An inactive child gets no box, no height and no spacing of its own, which is why the room
    // worked out below counts three gaps for four shown children.
    gone.set_active(false);
    Object& space = child(page, "Space", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
    // The spacer has no height of its own and takes the spare room, here 1150 units, which pushes
    // the button down to the bottom padding.
    space.rect().flex = 1;
    Object& button = child(page, "Button", {0, 0.5f}, {0.5f, 0.5f}, {0, 170});
    button.rect().anchor_max.x = 1;

    expect_rect(f.rect(*root, header), {60, 1920 - 100 - 150, 960, 150}, "header at the top, across the padding");
    expect_rect(f.rect(*root, icon), {420, 1920 - 100 - 150 - 20 - 240, 240, 240}, "fixed width, centred");
    expect_rect(f.rect(*root, button), {60, 50, 960, 170}, "held at the bottom by the spacer");
    EXPECT_EQ(f.layout.box(gone), nullptr);
    const float room = 1920 - 100 - 50 - 150 - 240 - 170 - 3 * 20;
    EXPECT_NEAR(f.rect(*root, space).h, room, 0.01);

    // Without a spacer the room is left where the stack's alignment says.
    space.set_active(false);
    // With the spacer gone there are two gaps left, and the end alignment packs the three items
    // against the bottom padding: button at 50, icon at 240, header at 500.
    page.rect().stack.align = platform::StackAlign::End;
    expect_rect(f.rect(*root, button), {60, 50, 960, 170}, "end");
    EXPECT_NEAR(f.rect(*root, header).y, 50 + 170 + 20 + 240 + 20, 0.01);
}

TEST(Layout, BoxesGrowToTheirTextsAndButtonsWithTheirCaptions) {
    Fixture f;
    auto root = screen_root();
    Object& page = child(*root, "Page");
    stretch(page);
    page.rect().stack = column();
    // A label in a column is as tall as its lines: 40 characters of size 40 in 400 units wrap
    // to two lines of 50.
    Object& text = child(page, "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 60});
    text.add_label().set_text(std::string(40, 'x'));
    text.label()->set_font_size(40);
    // A button's caption stretches inside it with margins: the button grows to hold it.
    Object& button = child(page, "Button", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 150});
    button.add_button();
    Object& caption = child(button, "Caption");
    // The caption gets 400 - 20 - 20 = 360 units, or 18 characters a line at size 40. Its height
    // plus the margins of 30 above and below is what the button has to hold.
    stretch(caption, {20, 30, 20, 30});
    caption.add_label().set_text(std::string(18, 'y'));
    caption.label()->set_font_size(40);

    // One unit of slack per text keeps the drawn box, rounded to pixels, from cutting it.
    EXPECT_NEAR(f.rect(*root, text).h, 101, 0.01);
    // The declared height of 150 acts as a minimum, so a caption that needs less leaves the button
    // as it was.
    EXPECT_NEAR(f.rect(*root, button).h, 150, 0.01) << "one line of 50 and margins of 60 need 111";
    caption.label()->set_text(std::string(54, 'y'));  // 3 lines in 360 units
    EXPECT_NEAR(f.rect(*root, button).h, 151 + 60, 0.01);

    // At twice the text size the first 36 units of a size grow twice: 40 becomes 76.
    f.input.screen.font_scale = 2;
    EXPECT_NEAR(f.rect(*root, text).h, 4 * 95 + 1, 0.01);  // 10 characters a line
    // Only the first 36 units of a size are multiplied and the rest is added as it is: 40 at
    // factor 2 is 36 * 2 + 4 = 76, and 72 at 1.3 is 46.8 + 36 = 82.8. The same rule shrinks text
    // below a factor of 1: 36 * 0.85 + 4 = 34.6.
    EXPECT_FLOAT_EQ(engine::scaled_text_size(40, 2), 76);
    EXPECT_FLOAT_EQ(engine::scaled_text_size(30, 2), 60);
    EXPECT_FLOAT_EQ(engine::scaled_text_size(72, 2), 108);
    EXPECT_FLOAT_EQ(engine::scaled_text_size(72, 1.3f), 82.8f);
    EXPECT_FLOAT_EQ(engine::scaled_text_size(40, 0.85f), 34.6f);
    EXPECT_FLOAT_EQ(engine::scaled_text_size(72, 1), 72);
}

TEST(Layout, ARowSharesItsWidthAndIsAsTallAsItsTallestItem) {
    Fixture f;
    auto root = screen_root();
    Object& row = child(*root, "Row", {0.5f, 0.5f}, {0.5f, 0.5f}, {960, 150});
    row.rect().stack = {platform::StackAxis::Row, 30, {}, platform::StackAlign::Start, false};
    Object& left = child(row, "Left", {0.5f, 0}, {0.5f, 0.5f}, {0, 0});
    // Vertical anchors from 0 to 1 make an item as tall as the row, so the left one follows the
    // height that the right one's caption asks for.
    left.rect().anchor_max.y = 1;
    left.rect().flex = 1;
    Object& right = child(row, "Right", {0.5f, 0}, {0.5f, 0.5f}, {0, 0});
    right.rect().anchor_max.y = 1;
    right.rect().flex = 1;
    Object& caption = child(right, "Caption");
    stretch(caption);
    caption.add_label().set_text(std::string(60, 'z'));  // 3 lines of 50 in 465 units
    caption.label()->set_font_size(40);

    // Two equal flex shares of 960 - 30 are 465 each. The caption fits 23 characters a line, so 60
    // need three lines, 150 plus one unit of slack. That exceeds the declared 150, and the row
    // grows evenly about its centre at 960.
    expect_rect(f.rect(*root, left), {60, 960 - 151 / 2.0f, 465, 151}, "left half, as tall as the right one");
    expect_rect(f.rect(*root, right), {555, 960 - 151 / 2.0f, 465, 151}, "right half");

    // Fixed items of a centred row sit together in its middle.
    Object& stars = child(*root, "Stars", {0.5f, 0.5f}, {0.5f, 0.5f}, {960, 150});
    stars.rect().stack = {platform::StackAxis::Row, 10, {}, platform::StackAlign::Centre, false};
    Object& a = child(stars, "A", {0.5f, 0.5f}, {0.5f, 0.5f}, {150, 150});
    Object& b = child(stars, "B", {0.5f, 0.5f}, {0.5f, 0.5f}, {150, 150});
    // The two items and their gap take 150 + 10 + 150 = 310, so they begin 155 left of the middle
    // and the second starts at 385 + 160 = 545.
    EXPECT_NEAR(f.rect(*root, a).x, 540 - 155, 0.01);
    EXPECT_NEAR(f.rect(*root, b).x, 545, 0.01);
}

TEST(Layout, AColumnThatOverflowsScrollsWithinItsViewAndCutsWhatIsOutside) {
    Fixture f;
    auto root = screen_root();
    Object& page = child(*root, "Page", {0, 0}, {0, 0}, {1080, 1000});
    page.rect().stack = column(0, {0, 50, 0, 50}, true);
    std::vector<Object*> items;
    for (int i = 0; i < 5; ++i) {
        items.push_back(&child(page, "Item" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f}, {960, 300}));
        items.back()->add_image();
    }
    EXPECT_NEAR(f.rect(*root, *items[0]).y, 1000 - 50 - 300, 0.01);
    const engine::ScrollState* s = f.layout.scroll(page);
    ASSERT_NE(s, nullptr);
    // The content is five items of 300 plus 50 of padding at each end. With 1000 in view, 600
    // units are left to scroll.
    EXPECT_FLOAT_EQ(s->content, 1600);
    EXPECT_FLOAT_EQ(s->viewport, 1000);
    // What lies below the view is cut: no pointer reaches it.
    EXPECT_EQ(f.layout.graphic_at(*root, {540, 1050}), root.get());
    EXPECT_EQ(f.layout.scroll_view_at(*root, {540, 500}), &page);

    // The result tells whether the offset moved, so a further step at the end gives false. At the
    // full offset of 600 the last item rests on the bottom padding.
    EXPECT_TRUE(f.layout.scroll_by(page, 10000));  // clamped at the end
    EXPECT_NEAR(f.rect(*root, *items[4]).y, 50, 0.01);
    EXPECT_FALSE(f.layout.scroll_by(page, 1));
    // Scrolling into view goes just far enough to show the item. Going back up, the first item's
    // top meets the top of the view, an offset of 50 that leaves the padding hidden. Going down to
    // the fourth, its bottom meets the bottom of the view at an offset of 250.
    f.layout.scroll_into_view(*items[0]);
    EXPECT_NEAR(f.rect(*root, *items[0]).y, 1000 - 300, 0.01);
    f.layout.scroll_into_view(*items[3]);
    EXPECT_NEAR(f.rect(*root, *items[3]).y, 0, 0.01);

    // A column whose children fit does not scroll.
    for (int i = 2; i < 5; ++i) items[size_t(i)]->set_active(false);
    f.rect(*root, page);
    EXPECT_EQ(f.layout.scroll_view_at(*root, {540, 500}), nullptr);
}

TEST(Layout, TheSafeAreaLeavesOutTheInsetsAndTheBannersBand) {
    Fixture f(1080, 2400);
    f.input.screen.insets = {63, 126, 0, 0};
    // The reserved band lies on top of the bottom inset, 126 + 131 = 257, and reduces the safe
    // area. The inset area leaves out the insets alone and so still starts at 126.
    f.input.reserved = {0, 131, 0, 0};
    auto root = screen_root();
    Object& panels = child(*root, "Panels");
    stretch(panels);
    panels.rect().area = platform::Area::Safe;
    expect_rect(f.rect(*root, *root), {0, 0, 1080, 2400}, "the background runs under the insets");
    expect_rect(f.rect(*root, panels), {0, 257, 1080, 2400 - 63 - 257}, "the panels do not");
    expect_rect(f.layout.inset_area(), {0, 126, 1080, 2400 - 63 - 126}, "inset area");
    EXPECT_NEAR(f.layout.dp(48), 126, 0.01);
}

TEST(Layout, RightToLeftMirrorsEachObjectInsideItsParentAndTheSafeArea) {
    Fixture f;
    f.input.rtl = true;
    // The inset is on the left and stays there in either direction, so the safe area runs from 100
    // to 1080 and objects are mirrored within those bounds.
    f.input.screen.insets = {0, 0, 100, 0};
    auto root = screen_root();
    Object& panel = child(*root, "Panel");
    stretch(panel);
    panel.rect().area = platform::Area::Safe;
    Object& back = child(panel, "Back", {0, 1}, {0, 1}, {150, 150}, {20, -20});
    back.rect().mirror = platform::Mirror::Flip;
    Object& kept = child(panel, "Kept", {0, 0}, {0, 0}, {100, 100});
    kept.rect().mirror = platform::Mirror::None;
    Object& inside_kept = child(kept, "Inside", {0, 0}, {0, 0}, {10, 10});

    expect_rect(f.rect(*root, panel), {100, 0, 980, 1920}, "the safe area keeps its place");
    // Left to right the object sits 20 units in from the safe area's left edge, at 120. Mirrored,
    // the same 20 units are taken from the right edge: 1080 - 20 - 150 = 910. The height does not
    // change.
    expect_rect(f.rect(*root, back), {1080 - 20 - 150, 1750, 150, 150}, "at the right of the safe area");
    EXPECT_TRUE(f.layout.box(back)->flip);
    expect_rect(f.rect(*root, kept), {100, 0, 100, 100}, "left to right under None");
    expect_rect(f.rect(*root, inside_kept), {100, 0, 10, 10}, "and its subtree too");
    f.input.rtl = false;
    expect_rect(f.rect(*root, back), {120, 1750, 150, 150}, "left to right");
    EXPECT_FALSE(f.layout.box(back)->flip);
}

TEST(Layout, PointerHitsGoToTheTopmostDrawnObjectOrItsHandlingAncestor) {
    Fixture f;
    auto root = screen_root();
    Object& under = child(*root, "Under", {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 600});
    under.add_image();
    under.add_button();
    Object& over = child(*root, "Over", {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300});
    over.add_image();
    over.add_button();
    // A caption inside a button belongs to it.
    Object& caption = child(over, "Caption", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 80});
    caption.add_label().set_text("Install");
    // A container without anything drawn, even full-screen and with scripts, takes no pointer.
    Object& holder = child(*root, "Holder", {0.5f, 0.5f}, {0.5f, 0.5f}, {1080, 1920});
    // The button covers the whole canvas and comes later in the tree than the others. Were it hit
    // without a graphic, it would take each point tested below.
    holder.add_button();
    // A drawn object without a button shields what is under it.
    Object& shield = child(*root, "Shield", {0, 0}, {0, 0}, {200, 200}, {440 + 250, 860});
    // The shield covers x from 690 to 890, past the right edge of Over, so the point at 800 lies
    // on both Under and the shield. Having no button on itself or above it, the shield gives a
    // null button and not Under's.
    shield.add_image();
    // So does a panel that only has a colour fill, as drawn, and what it covers is not read.
    Object& note = child(under, "Note", {0, 0}, {0, 0}, {60, 60}, {20, 460});
    // The note covers 260 to 320 across and 1120 to 1180 up, wholly within the plate, which is
    // drawn later.
    note.add_label().set_text("Covered");
    Object& plate = child(*root, "Plate", {0, 0}, {0, 0}, {100, 100}, {240, 1100});
    plate.add_renderer();
    // An inactive branch takes nothing.
    Object& hidden = child(*root, "Hidden", {0.5f, 0.5f}, {0.5f, 0.5f}, {1080, 1920});
    child(hidden, "Inner", {0.5f, 0.5f}, {0.5f, 0.5f}, {1080, 1920}).add_image();
    hidden.set_active(false);

    struct Case {
        platform::Vec2 point;
        Object* button;
        Object* graphic;
    };
    const std::vector<Case> cases = {
        {{540, 960}, &over, &caption},  // the caption is drawn last
        {{540 + 100, 960 + 100}, &over, &over}, {{540 - 250, 960}, &under, &under},
        {{540 + 260, 960}, nullptr, &shield},  // shielded part of Under
        {{290, 1150}, nullptr, &plate},        // under the colour-only plate
        {{10, 10}, nullptr, root.get()},       // only the root's background
    };
    // One pass is enough for all the cases, since nothing in the tree changes between the queries.
    f.rect(*root, *root);
    for (const auto& c : cases) {
        EXPECT_EQ(f.layout.graphic_at(*root, c.point), c.graphic) << c.point.x << "," << c.point.y;
        EXPECT_EQ(f.layout.button_at(*root, c.point), c.button) << c.point.x << "," << c.point.y;
    }
    EXPECT_TRUE(engine::DrawOrder(f.layout, *root).shielded(note));
    plate.set_active(false);
    // Hiding an object reaches the hit tests and the draw order through a new pass, so each change
    // here is followed by one before the next question is asked.
    f.rect(*root, *root);
    EXPECT_FALSE(engine::DrawOrder(f.layout, *root).shielded(note));
    plate.set_active(true);
    over.set_active(false);
    f.rect(*root, *root);
    EXPECT_EQ(f.layout.button_at(*root, {540, 960}), &under);

    // Drags go to the nearest scripted ancestor of what is drawn, not to a scripted container
    // above it that draws nothing.
    EXPECT_EQ(f.layout.drag_target_at(*root, {540, 960}), nullptr);
    holder.add_script(std::make_unique<platform::Script>());
    Object& scroller = child(under, "Scroller", {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 600});
    scroller.add_script(std::make_unique<platform::Script>());
    child(scroller, "World", {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 1200}).add_raw_image();
    f.rect(*root, *root);
    // Over must still be inactive here: it is drawn after Under's subtree and has no script, so it
    // would hide the scroller from the drag. The second point lies on the scripted holder, but
    // what is drawn there is the root, which has no script.
    EXPECT_EQ(f.layout.drag_target_at(*root, {540, 960}), &scroller);
    EXPECT_EQ(f.layout.drag_target_at(*root, {10, 10}), nullptr);
}

TEST(Layout, PixelsOfTheScreenAndBack) {
    Fixture f(720, 1280);
    auto root = screen_root();
    f.rect(*root, *root);
    // The scale is 720 / 1080 = 2/3, so 60 becomes 40 and 960 becomes 640. Pixels count y from the
    // top, so a strip of 100 pixels on the canvas's bottom edge starts at 1180.
    const engine::PixelRect p = f.layout.to_pixels({60, 0, 960, 150});
    EXPECT_EQ(p.x, 40);
    EXPECT_EQ(p.y, 1280 - 100);
    EXPECT_EQ(p.w, 640);
    EXPECT_EQ(p.h, 100);
    const platform::Vec2 c = f.layout.to_canvas(360, 640);
    EXPECT_FLOAT_EQ(c.x, 540);
    EXPECT_FLOAT_EQ(c.y, 960);
}

TEST(Layout, CellsShareAColumnsLinesAndFloatingChildrenScrollWithIt) {
    Fixture f;
    auto root = screen_root();
    Object& page = child(*root, "Page", {0, 0}, {0, 0}, {1080, 1000});
    page.rect().stack = column(30, {60, 0, 60, 0}, true);
    Object& wide = child(page, "Wide", {0, 0.5f}, {0.5f, 0.5f}, {0, 200});
    wide.rect().anchor_max.x = 1;
    std::vector<Object*> cells;
    for (int i = 0; i < 3; ++i) {
        cells.push_back(&child(page, "Cell" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300 + 100.0f * i}));
        // Two cells and the gap fill the 960 between the paddings, so each is (960 - 30) / 2 = 465
        // wide. The heights are 300, 400 and 500, and the first cell is stretched to its
        // neighbour's 400.
        cells.back()->rect().cell = 0.5f;
    }
    Object& back = child(page, "Back", {0, 1}, {0, 1}, {150, 150});
    // A floating child takes no place in the column: the content below is 1160 with neither its
    // height nor a gap for it. Its anchors are taken inside the padding, hence x = 60.
    back.rect().floating = true;
    expect_rect(f.rect(*root, *cells[0]), {60, 1000 - 200 - 30 - 400, 465, 400}, "first cell, as tall as its line");
    expect_rect(f.rect(*root, *cells[1]), {555, 1000 - 200 - 30 - 400, 465, 400}, "second cell beside it");
    expect_rect(f.rect(*root, *cells[2]), {60, 1000 - 200 - 30 - 400 - 30 - 500, 465, 500},
                "third cell on a line of its own");
    expect_rect(f.rect(*root, back), {60, 850, 150, 150}, "a floating child keeps its anchors");
    EXPECT_FLOAT_EQ(f.layout.scroll(page)->content, 200 + 30 + 400 + 30 + 500);
    f.layout.scroll_by(page, 100);
    EXPECT_NEAR(f.rect(*root, back).y, 950, 0.01) << "and scrolls with the content";
}

TEST(Layout, WhatLiesOnTheScreenIsNotCutByAScrollingParent) {
    Fixture f;
    f.input.screen.insets = {100, 0, 0, 0};
    auto root = screen_root();
    Object& page = child(*root, "Page", {0, 0}, {0, 0}, {1080, 1000});
    page.rect().stack = column(0, {}, true);
    Object& dim = child(page, "Dim");
    stretch(dim);
    // The area replaces the parent's rectangle as the frame for the anchors, so the child fills
    // the canvas from inside a page only 1000 units tall.
    dim.rect().area = platform::Area::Screen;
    dim.add_image();
    Object& prompt = child(page, "Prompt", {0.5f, 1}, {0.5f, 1}, {900, 300});
    prompt.rect().area = platform::Area::Safe;
    expect_rect(f.rect(*root, dim), {0, 0, 1080, 1920}, "the whole screen");
    // The visible part is the rectangle after cutting by scrolling parents. It must equal the full
    // one here, or the dimming would stop at the page's top edge.
    expect_rect(f.layout.box(dim)->visible(), {0, 0, 1080, 1920}, "none of it cut");
    expect_rect(f.rect(*root, prompt), {90, 1920 - 100 - 300, 900, 300}, "at the top of the safe area");
}

TEST(Layout, ACellTooNarrowForItsLongestWordTakesALineOfItsOwn) {
    Fixture f;
    auto root = screen_root();
    Object& page = child(*root, "Page");
    stretch(page);
    page.rect().stack = column(30, {60, 0, 60, 0});
    Object& left = child(page, "Left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 150});
    left.rect().cell = 0.5f;
    Object& caption = child(left, "Caption");
    stretch(caption, {30, 0, 30, 0});
    caption.add_label().set_text("Short words only");
    caption.label()->set_font_size(40);
    Object& right = child(page, "Right", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 150});
    right.rect().cell = 0.5f;
    // The caption has 465 - 60 = 405 units, and its longest word, five characters at 20 units
    // each, fits easily, so both halves stay on one line.
    EXPECT_NEAR(f.rect(*root, left).w, 465, 0.01);
    EXPECT_NEAR(f.rect(*root, right).x, 555, 0.01);
    // A word of 22 characters is 440 units at size 40: more than the 405 the half leaves it.
    caption.label()->set_text("Antidisestablishments!");
    // The cell widens to the whole 960 and the other one starts the next line at the left padding.
    // With y rising, a smaller y means it is lower down.
    EXPECT_NEAR(f.rect(*root, left).w, 960, 0.01);
    EXPECT_NEAR(f.rect(*root, right).x, 60, 0.01);
    EXPECT_LT(f.rect(*root, right).y, f.rect(*root, left).y);
}

TEST(Layout, WhatKeepsClearMovesOffControlsAndHeadingsToTheNearestFreePlace) {
    Fixture f;
    auto root = screen_root();
    // A heading at the top, a button under it, then room; a toast anchored over the heading.
    Object& title = child(*root, "Title", {0.5f, 1}, {0.5f, 1}, {800, 150}, {0, 0});
    title.add_label().set_text("Title");
    title.access().role = platform::AccessRole::Heading;
    Object& button = child(*root, "Button", {0.5f, 1}, {0.5f, 1}, {1000, 150}, {0, -150});
    button.add_image();
    button.add_button();
    Object& toast = child(*root, "Toast", {0.5f, 1}, {0.5f, 1}, {600, 120}, {0, -20});
    toast.add_image();
    Object& text = child(toast, "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {500, 80});
    // Its anchors alone would put the toast at 1780 to 1900, on the heading. Directly below the
    // heading is the button, so the nearest free place starts under that, with a gap of 16 units.
    toast.rect().keep_clear = true;
    // Below the button, which lies below the title: heading 1770..1920, button 1620..1770.
    const CanvasRect r = f.rect(*root, toast);
    EXPECT_NEAR(r.y + r.h, 1620 - 16, 0.01);
    // The text is 80 tall and centred in a toast of 120, so it keeps its 20 units from the bottom
    // after the move.
    EXPECT_NEAR(f.layout.box(text)->rect.y, r.y + 20, 0.01) << "what is on it moves with it";
    // Without anything in the way it stays where its anchors put it.
    title.set_active(false);
    button.set_active(false);
    const CanvasRect kept = f.rect(*root, toast);
    EXPECT_NEAR(kept.y + kept.h, 1900, 0.01);
}
