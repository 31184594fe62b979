// The drawing's caches: each keeps what was used last within its byte budget, never lets go of
// what the frame being drawn uses, and draws the same whatever it had to let go.

#include <gtest/gtest.h>

#include <string>

#include "hosts/render/LruCache.h"
#include "hosts/render/SceneRenderer.h"
#include "hosts/render/SharedDrawing.h"
#include "hosts/render/TextRaster.h"
#include "tests/support/ObjectTree.h"
#include "tests/support/SoftwareCanvas.h"

using namespace hosts::render;
using hosts::common::CacheUse;
using platform::Object;

namespace {

constexpr std::size_t KiB = 1024;

bool same(const TextImage& a, const TextImage& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height && a.coverage == b.coverage;
}

const CacheUse& named(const std::vector<CacheUse>& caches, const std::string& name) {
    for (const auto& c : caches)
        if (c.name == name) return c;
    throw std::logic_error("no cache named " + name);
}

}  // namespace

TEST(LruCache, LetsTheLeastRecentlyUsedGoUntilTheRestFitsButNothingHot) {
    LruCache<std::string, int> cache(10);
    cache.put("a", 1, 4, 1);
    cache.put("b", 2, 4, 2);
    cache.put("c", 3, 4, 3);
    ASSERT_NE(cache.find("a", 4), nullptr);  // now the most recently used
    cache.trim(4);
    EXPECT_EQ(cache.find("b", 4), nullptr);  // the oldest went, and only it: 8 bytes fit
    EXPECT_EQ(cache.bytes(), 8u);
    EXPECT_EQ(cache.size(), 2u);

    // One entry larger than the budget, used in the tick being drawn: the others go, it stays.
    cache.put("big", 4, 30, 5);
    cache.trim(5);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(*cache.find("big", 5), 4);
    EXPECT_EQ(cache.bytes(), 30u);
    EXPECT_EQ(cache.bytes_used_since(5), 30u);
    // Hot ones stay however far past the budget; idle, it goes.
    cache.put("d", 5, 30, 5);
    cache.trim(5);
    EXPECT_EQ(cache.bytes(), 60u);
    cache.trim(6);
    EXPECT_EQ(cache.bytes(), 0u);

    // Replacing and resizing an entry keep the count of bytes.
    cache.put("e", 6, 3, 7);
    cache.put("e", 7, 5, 7);
    cache.resize("e", 9);
    EXPECT_EQ(cache.bytes(), 9u);
    cache.erase("e");
    EXPECT_EQ(cache.bytes(), 0u);
}

TEST(TextRaster, GlyphsAtEverySizeStayWithinTheBudgetAndDrawTheSame) {
    const Fonts& fonts = shared_fonts();
    const std::string text = "Mod Ore Ёж البوابة 123";
    auto layout = [&](float size) { return layout_text(fonts, text, TextStyle{size, false, Align::Left, 4000}); };
    TextRaster small(64 * KiB), unbounded(std::size_t(1) << 30);
    for (float size = 10; size < 90; size += 1.5f) {
        const TextImage a = small.rasterize(layout(size)), b = unbounded.rasterize(layout(size));
        ASSERT_TRUE(same(a, b)) << "at " << size << " px";
        ASSERT_TRUE(small.use().bounded()) << small.use().bytes << " bytes at " << size << " px";
    }
    EXPECT_LE(small.use().bytes, 64 * KiB);
    EXPECT_GT(unbounded.use().bytes, 8 * 64 * KiB);  // what the sizes would have piled up
    // A size let go long ago is made again, the same.
    EXPECT_TRUE(same(small.rasterize(layout(10)), unbounded.rasterize(layout(10))));
    // One text whose glyphs alone pass the budget is drawn whole; they are what the cache keeps.
    const TextImage large = small.rasterize(layout(300));
    EXPECT_TRUE(same(large, unbounded.rasterize(layout(300))));
    EXPECT_GT(small.use().bytes, 64 * KiB);
    EXPECT_EQ(small.use().bytes, small.use().hot);
    EXPECT_TRUE(small.use().bounded());
}

TEST(SceneRenderer, TextTexturesOfEveryTextSizeStayWithinTheirBudgetKeepingWhatAFrameDraws) {
    CacheBudgets budgets;
    budgets.texts = 2048 * KiB;
    budgets.glyphs = 64 * KiB;
    test_support::SoftwareCanvas canvas(
        1080, 1920, [](const std::string&) { return ""; }, budgets);
    auto root = std::make_unique<Object>("Root");
    root->rect().size = {1080, 1920};
    auto& label = test_support::child(*root, "Title", {0, 1}, {0, 1}, {1000, 300}, {0, 1}).add_label();
    label.set_text("Skins for the whole crew");
    label.set_colour({1, 1, 1, 1});  // light: drawn over an outline, which counts too
    // The text at one size after another, as text-size changes make it.
    for (int size = 30; size <= 120; size += 2) {
        label.set_font_size(float(size));
        canvas.draw(*root);
        for (const auto& c : canvas.scene->cache_use())
            ASSERT_TRUE(c.bounded()) << c.name << ": " << c.bytes << " bytes at size " << size;
    }
    const CacheUse texts = named(canvas.scene->cache_use(), "text textures");
    EXPECT_LE(texts.bytes, budgets.texts);
    EXPECT_GT(texts.bytes, budgets.texts / 2);  // it keeps what it may

    // A frame of texts that need more than the budget keeps all of them, and only them.
    for (int i = 0; i < 12; ++i) {
        auto& l = test_support::child(*root, "Line" + std::to_string(i), {0, 1}, {0, 1}, {1000, 140},
                                      {0, -(float(i) * 140 + 320)})
                      .add_label();
        l.set_text("Line " + std::to_string(i) + " of a long list of add-ons");
        l.set_font_size(90);
    }
    canvas.draw(*root);
    const CacheUse frame = named(canvas.scene->cache_use(), "text textures");
    EXPECT_GT(frame.bytes, budgets.texts);
    EXPECT_EQ(frame.bytes, frame.hot);
    EXPECT_TRUE(frame.bounded());
    canvas.draw(*root);  // drawn again from the cache, nothing made anew
    EXPECT_EQ(named(canvas.scene->cache_use(), "text textures").bytes, frame.bytes);
}

TEST(SceneRenderer, AtANewScaleTextsAreDrawnFromTheirOldTexturesOnceThenMadeAnew) {
    test_support::SoftwareCanvas canvas(1080, 1920);
    auto root = std::make_unique<Object>("Root");
    root->rect().size = {1080, 1920};
    test_support::child(*root, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 300}).add_label().set_text("Skins");
    auto draw_at = [&](int w, int h) {
        engine::Display display;
        display.width = w;
        display.height = h;
        engine::LayoutInput input;
        input.screen = engine::screen_of(display);
        canvas.layout.update(*root, 1, ++canvas.generation, input, canvas.measure);
        canvas.scene->draw_scene(*root, canvas.layout, 1080, 1920);
        canvas.scene->finish_frame();
        return named(canvas.scene->cache_use(), "text textures").bytes;
    };
    canvas.scene->allow_stand_ins(true);  // as the window has it from the start
    const std::size_t full = draw_at(1080, 1920);
    EXPECT_FALSE(canvas.scene->stand_ins_drawn());
    // The first frame at half the scale draws the text it has, scaled: nothing is made.
    EXPECT_EQ(draw_at(540, 960), full);
    EXPECT_TRUE(canvas.scene->stand_ins_drawn());
    // The next frame at that scale makes it anew, at its own size.
    const std::size_t both = draw_at(540, 960);
    EXPECT_FALSE(canvas.scene->stand_ins_drawn());
    EXPECT_GT(both, full);
    // Back at the first scale the text is still there; without stand-ins a new scale makes it.
    EXPECT_EQ(draw_at(1080, 1920), both);
    EXPECT_FALSE(canvas.scene->stand_ins_drawn());
    canvas.scene->allow_stand_ins(false);
    EXPECT_GT(draw_at(720, 1280), both);
    EXPECT_FALSE(canvas.scene->stand_ins_drawn());
}
