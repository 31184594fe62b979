// The person's side of the simulated ads: which controls a point hits (the screen's one hit
// test), and what pressing them makes the simulator report (a reward only for a video watched to
// its end).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/MainQueue.h"
#include "engine/Trace.h"
#include "hosts/desktop/AdOverlay.h"
#include "hosts/render/ScreenLayout.h"
#include "hosts/render/SharedDrawing.h"
#include "tests/adsim/Recorder.h"
#include "tests/engine/TestScene.h"

using namespace hosts;
using render::AdControl;

namespace {

services::adsim::Settings manual_user() {
    services::adsim::Settings s;
    s.user = services::adsim::UserChoice::Manual;
    return s;
}

struct AdOverlayUser : ::testing::Test {
    services::adsim::Simulator sim{engine::Trace::instance(), engine::MainQueue::instance().poster(), manual_user()};
    adsim_test::Recorder reports;
    engine_test::TestScenes scenes{{{"s.json", R"({"root": {"name": "Screen"}})"}}, {"s.json"}};
    std::unique_ptr<engine::Runtime> rt = scenes.runtime();
    screen::AppScreen app{render::shared_fonts(), &sim};
    desktop::AdOverlay overlay{app};
    double now = 0;

    void SetUp() override {
        rt->launch();
        ASSERT_TRUE(app.lay_out(*rt));
        sim.set_interstitial_listener(reports);
        sim.set_rewarded_video_listener(reports);
        sim.start("key", platform::ad_type::interstitial | platform::ad_type::rewarded_video, true);
        advance(2);  // both formats loaded
    }
    void advance(double seconds) {
        now += seconds;
        sim.advance_to(now);
        engine::MainQueue::instance().drain();
        app.take_ads();
    }
    bool claims(platform::Vec2 p) const { return app.hit(rt->scene_root(), p).ad != AdControl::None; }
    void tap(platform::Vec2 p) {
        ASSERT_TRUE(claims(p));
        overlay.press(p);
        overlay.release(p);
        advance(0.1);
    }
    // The middle of the first piece of the ads on screen with that control.
    platform::Vec2 at(AdControl control) const {
        for (const auto& piece : render::ad_pieces(app.ads()))
            if (piece.kind == render::AdPiece::Kind::Control && piece.control == control)
                return {piece.rect.x + piece.rect.w / 2, piece.rect.y + piece.rect.h / 2};
        ADD_FAILURE() << "no such control on screen";
        return {-1, -1};
    }
    // The close button in the top corner.
    platform::Vec2 close_point(AdControl control) const {
        const auto pieces = render::ad_pieces(app.ads());
        for (const auto& piece : pieces)
            if (piece.kind == render::AdPiece::Kind::Control && piece.control == control && piece.rect.y > 1500)
                return {piece.rect.x + piece.rect.w / 2, piece.rect.y + piece.rect.h / 2};
        ADD_FAILURE() << "no close button on screen";
        return {-1, -1};
    }
};

constexpr platform::Vec2 middle{540, 1100};

}  // namespace

TEST_F(AdOverlayUser, InterstitialCoversTheSceneUntilClosed) {
    EXPECT_FALSE(claims(middle));
    sim.show(platform::ad_type::interstitial);
    advance(0.1);
    EXPECT_TRUE(claims(middle));  // a tap beside the controls does not reach the scene
    overlay.press(middle);
    overlay.release(middle);
    advance(0.1);
    EXPECT_FALSE(reports.has("interstitial closed"));
    tap(close_point(AdControl::CloseInterstitial));
    EXPECT_TRUE(reports.has("interstitial closed"));
    EXPECT_FALSE(claims(middle));
}

TEST_F(AdOverlayUser, RewardOnlyForAVideoWatchedToTheEnd) {
    sim.show(platform::ad_type::rewarded_video, platform::placement::rewarded);
    advance(1);
    EXPECT_TRUE(overlay.animating());
    tap(close_point(AdControl::CloseVideo));  // closed early
    EXPECT_TRUE(reports.has("rewarded closed false"));
    EXPECT_FALSE(reports.has("rewarded finished 5 coins"));

    advance(2);  // cached again
    sim.show(platform::ad_type::rewarded_video, platform::placement::rewarded);
    advance(sim.settings().delays.video + 0.5);
    EXPECT_FALSE(overlay.animating());
    EXPECT_FALSE(reports.has("rewarded closed true"));  // a person still has to close it
    tap(close_point(AdControl::CollectReward));
    EXPECT_TRUE(reports.has("rewarded finished 5 coins"));
    EXPECT_TRUE(reports.has("rewarded closed true"));
}

TEST_F(AdOverlayUser, BackKeyActsOnFullScreenAdsOnly) {
    EXPECT_FALSE(overlay.back());
    sim.show(platform::ad_type::interstitial);
    advance(0.1);
    EXPECT_TRUE(overlay.back());
    advance(0.1);
    EXPECT_TRUE(reports.has("interstitial closed"));
    EXPECT_FALSE(overlay.back());
}

TEST_F(AdOverlayUser, ConsentDialogAnswersWithTheChoiceTapped) {
    struct Case {
        AdControl control;
        const char* closed;
    };
    for (auto c : {Case{AdControl::ConsentAccept, "form closed PERSONALIZED"},
                   Case{AdControl::ConsentDecline, "form closed NON_PERSONALIZED"}}) {
        reports.got.clear();
        auto form = sim.consent_manager().build_consent_form(reports);
        ASSERT_TRUE(form);
        form->load();
        advance(1);
        ASSERT_TRUE(reports.has("form loaded"));
        form->show_as_dialog();
        advance(0.1);
        EXPECT_TRUE(claims(middle));
        EXPECT_TRUE(overlay.back());  // the dialog keeps the back key and stays up
        advance(0.1);
        EXPECT_FALSE(reports.has(c.closed));
        tap(at(c.control));
        EXPECT_TRUE(reports.has(c.closed)) << c.closed;
    }
}

TEST(AdView, ControlsByPointInsideTheInsetsAndTextsInEveryLanguage) {
    render::FontMeasure measure{render::shared_fonts()};
    engine::Layout layout;
    platform::Object screen{"Screen"};
    engine::Display display;
    display.width = 1080;
    display.height = 2400;
    display.insets = {63, 126, 0, 0};
    engine::LayoutInput input;
    input.screen = engine::screen_of(display);
    layout.update(screen, 1, 1, input, measure);
    render::AdScreen s;
    s.layout = &layout;
    s.measure = &measure;
    // The banner: the width of the screen and 50 dp above the navigation bar.
    s.view.banner = platform::ad_type::banner_bottom;
    EXPECT_EQ(render::banner_reserve(s.view, input.screen), (engine::Insets{0, 131, 0, 0}));
    EXPECT_EQ(render::ad_control_at(s, {540, 126 + 60}), AdControl::Blocked);  // the strip sits above the scene
    EXPECT_EQ(render::ad_control_at(s, {540, 100}), AdControl::None);          // the navigation bar is not the ad's
    EXPECT_EQ(render::ad_control_at(s, {540, 400}), AdControl::None);
    s.view.full_screen = services::adsim::View::FullScreen::RewardedVideo;
    s.view.video_remaining = 4;
    auto close = [&] {
        for (const auto& p : render::ad_pieces(s))
            if (p.kind == render::AdPiece::Kind::Control && p.rect.y > 2000) return p.rect;
        return engine::CanvasRect{};
    };
    const engine::CanvasRect x = close();
    EXPECT_LE(x.y + x.h, 2400 - 63) << "below the status bar";
    EXPECT_GE(x.w, layout.dp(48));
    const platform::Vec2 close_point{x.x + x.w / 2, x.y + x.h / 2};
    EXPECT_GT(close_point.x, 540);
    EXPECT_EQ(render::ad_control_at(s, close_point), AdControl::CloseVideo);
    EXPECT_EQ(render::ad_control_at(s, {540, 1200}), AdControl::Blocked);
    s.view.video_remaining = 0;
    EXPECT_EQ(render::ad_control_at(s, close_point), AdControl::CollectReward);
    const auto pieces = render::ad_pieces(s);
    ASSERT_EQ(pieces.size(), 5u);  // banner, title, text, close, collect
    EXPECT_EQ(pieces[4].name, "Collect reward");
    EXPECT_EQ(render::ad_control_at(s, {pieces[4].rect.x + 10, pieces[4].rect.y + 10}), AdControl::CollectReward);
    // Right to left the close button is at the other corner, as it is drawn.
    s.language = "ar";
    EXPECT_EQ(render::ad_control_at(s, close_point), AdControl::Blocked);
    EXPECT_EQ(render::ad_control_at(s, {1080 - close_point.x, close_point.y}), AdControl::CollectReward);

    for (const char* key : {"badge", "close", "video_body", "consent_title", "accept", "decline"}) {
        std::vector<std::string> seen;
        for (const char* lang : {"en", "ru", "es", "pt", "ar"}) {
            const std::string& t = render::ad_text(lang, key);
            EXPECT_FALSE(t.empty());
            for (auto& other : seen) EXPECT_NE(t, other) << key << " " << lang;  // really translated
            seen.push_back(t);
        }
        EXPECT_EQ(render::ad_text("fr", key), render::ad_text("en", key));
    }
}
