// The person's side of the simulated ads: which controls a point hits (the screen's one hit
// test), and what pressing them makes the simulator report (a reward only for a video watched to
// its end).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/MainQueue.h"
#include "engine/ObjectPath.h"
#include "engine/SceneLoader.h"
#include "engine/Trace.h"
#include "hosts/desktop/AdOverlay.h"
#include "hosts/render/ScreenLayout.h"
#include "hosts/render/SharedDrawing.h"
#include "hosts/screen/AppScreen.h"
#include "tests/adsim/Recorder.h"

using namespace hosts;
using render::AdControl;

namespace {

services::adsim::Settings manual_user() {
    services::adsim::Settings s;
    s.user = services::adsim::UserChoice::Manual;
    return s;
}

// The shipped ads' screens, laid out on a screen over an empty scene.
struct Screen {
    engine::SceneLibrary scenes{MODSHELF_ASSETS_DIR "/scenes", {MODSHELF_ASSETS_DIR "/images"}};
    render::ScreenLayout layout{render::shared_fonts()};
    platform::Object root{"Screen"};
    engine::ScreenShape shape = engine::screen_of(engine::Display{});
    std::string language = "en";
    std::uint64_t generation = 0;
    void update() { layout.update(root, scenes, language, shape, 1, ++generation); }
    // The middle of the shown control of the ads that `path` names.
    platform::Vec2 at(const std::string& path) {
        update();
        platform::Object* o = engine::find_by_path(*layout.ads().root(), path);
        const engine::LayoutBox* b = o ? layout.ads().layout().box(*o) : nullptr;
        if (!b) {
            ADD_FAILURE() << path << " is not on screen";
            return {-1, -1};
        }
        return {b->rect.x + b->rect.w / 2, b->rect.y + b->rect.h / 2};
    }
};

// The window's screen with the simulator's ads, over an empty scene.
struct AppOnScreen {
    engine::SceneLibrary scenes{MODSHELF_ASSETS_DIR "/scenes", {MODSHELF_ASSETS_DIR "/images"}};
    screen::AppScreen app;
    platform::Object root{"Screen"};
    engine::ScreenShape shape = engine::screen_of(engine::Display{});
    std::uint64_t generation = 0;
    explicit AppOnScreen(services::adsim::Simulator& sim) : app(render::shared_fonts(), &sim) {}
    void update() {
        app.take_ads();
        app.lay_out(root, scenes, "en", shape, 1, ++generation);
    }
    // The middle of the shown control of the ads that `path` names.
    platform::Vec2 at(const std::string& path) {
        update();
        platform::Object* o = engine::find_by_path(*app.ads().root(), path);
        const engine::LayoutBox* b = o ? app.ads().layout().box(*o) : nullptr;
        if (!b) {
            ADD_FAILURE() << path << " is not on screen";
            return {-1, -1};
        }
        return {b->rect.x + b->rect.w / 2, b->rect.y + b->rect.h / 2};
    }
};

struct AdOverlayUser : ::testing::Test {
    services::adsim::Simulator sim{engine::Trace::instance(), engine::MainQueue::instance().poster(), manual_user()};
    adsim_test::Recorder reports;
    AppOnScreen screen{sim};
    desktop::AdOverlay overlay{screen.app};
    double now = 0;

    void SetUp() override {
        screen.update();
        sim.set_interstitial_listener(reports);
        sim.set_rewarded_video_listener(reports);
        sim.start("key", platform::ad_type::interstitial | platform::ad_type::rewarded_video, true);
        advance(2);  // both formats loaded
    }
    void advance(double seconds) {
        now += seconds;
        sim.advance_to(now);
        engine::MainQueue::instance().drain();
        screen.update();
    }
    bool claims(platform::Vec2 p) { return screen.app.hit(&screen.root, p).ad != AdControl::None; }
    void tap(platform::Vec2 p) {
        ASSERT_TRUE(claims(p));
        overlay.press(p);
        overlay.release(p);
        advance(0.1);
    }
};

// Half of the 1080 width, at a height where the full-screen ads and the dialog have no control.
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
    tap(screen.at("/Ads/Interstitial/Bar/Close"));
    EXPECT_TRUE(reports.has("interstitial closed"));
    EXPECT_FALSE(claims(middle));
}

TEST_F(AdOverlayUser, RewardOnlyForAVideoWatchedToTheEnd) {
    sim.show(platform::ad_type::rewarded_video, platform::placement::rewarded);
    advance(1);
    EXPECT_TRUE(overlay.animating());
    tap(screen.at("/Ads/Video/Bar/Close"));  // closed early
    EXPECT_TRUE(reports.has("rewarded closed false"));
    EXPECT_FALSE(reports.has("rewarded finished 5 coins"));

    advance(2);  // cached again
    sim.show(platform::ad_type::rewarded_video, platform::placement::rewarded);
    advance(sim.settings().delays.video + 0.5);
    EXPECT_FALSE(overlay.animating());
    EXPECT_FALSE(reports.has("rewarded closed true"));  // a person still has to close it
    tap(screen.at("/Ads/Video/Bar/Collect"));
    EXPECT_TRUE(reports.has("rewarded finished 5 coins"));
    EXPECT_TRUE(reports.has("rewarded closed true"));
}

TEST_F(AdOverlayUser, BackKeyActsOnFullScreenAdsOnly) {
    EXPECT_FALSE(screen.app.back());
    sim.show(platform::ad_type::interstitial);
    advance(0.1);
    EXPECT_TRUE(screen.app.back());
    advance(0.1);
    EXPECT_TRUE(reports.has("interstitial closed"));
    EXPECT_FALSE(screen.app.back());
}

TEST_F(AdOverlayUser, ConsentDialogAnswersWithTheChoiceTapped) {
    struct Case {
        const char* control;
        const char* closed;
    };
    for (auto c : {Case{"/Ads/Consent/Card/Accept", "form closed PERSONALIZED"},
                   Case{"/Ads/Consent/Card/Decline", "form closed NON_PERSONALIZED"}}) {
        reports.got.clear();
        auto form = sim.consent_manager().build_consent_form(reports);
        ASSERT_TRUE(form);
        form->load();
        advance(1);
        ASSERT_TRUE(reports.has("form loaded"));
        form->show_as_dialog();
        advance(0.1);
        EXPECT_TRUE(claims(middle));
        EXPECT_TRUE(screen.app.back());  // the dialog keeps the back key and stays up
        advance(0.1);
        EXPECT_FALSE(reports.has(c.closed));
        tap(screen.at(c.control));
        EXPECT_TRUE(reports.has(c.closed)) << c.closed;
    }
}

// A fixed view of the ad SDK.
struct Shown final : render::AdSource {
    services::adsim::View v;
    services::adsim::View view() const override { return v; }
    double video_length() const override { return 15; }
    void act(AdControl) override {}
};

TEST(AdScreens, ControlsByPointInsideTheInsetsAndTextsInEveryLanguage) {
    Shown shown;
    Screen s;
    s.layout.set_ads(&shown);
    engine::Display display;
    display.width = 1080;
    display.height = 2400;
    display.insets = {63, 126, 0, 0};
    s.shape = engine::screen_of(display);
    const render::AdScreens& ads = s.layout.ads();
    // The banner: the width of the screen above the navigation bar; the scene keeps its band clear.
    shown.v.banner = platform::ad_type::banner_bottom;
    s.update();
    const engine::Insets band = ads.reserve();
    EXPECT_GE(band.bottom, 120);
    EXPECT_EQ(band.top + band.left + band.right, 0);
    EXPECT_EQ(s.layout.layout().input().reserved, band);
    EXPECT_EQ(ads.control_at({540, 126 + 60}), AdControl::Blocked);  // the strip sits above the scene
    EXPECT_EQ(ads.control_at({540, 100}), AdControl::None);          // the navigation bar is not the ad's
    EXPECT_EQ(ads.control_at({540, 400}), AdControl::None);
    shown.v.full_screen = services::adsim::View::FullScreen::RewardedVideo;
    shown.v.video_remaining = 4;
    const platform::Vec2 close = s.at("/Ads/Video/Bar/Close");
    const engine::CanvasRect x = ads.layout().box(*engine::find_by_path(*ads.root(), "/Ads/Video/Bar/Close"))->rect;
    EXPECT_LE(x.y + x.h, 2400 - 63) << "below the status bar";
    EXPECT_GE(x.w, s.layout.layout().dp(48));
    EXPECT_GT(close.x, 540);
    EXPECT_EQ(ads.control_at(close), AdControl::CloseVideo);
    EXPECT_EQ(ads.control_at({540, 1200}), AdControl::Blocked);
    // The reward earned: the close button collects it, so does the button below the dial, and the
    // dial shows a drawn check mark.
    shown.v.video_remaining = 0;
    s.update();
    EXPECT_EQ(ads.control_at(close), AdControl::CollectReward);
    EXPECT_EQ(ads.control_at(s.at("/Ads/Video/Column/Collect")), AdControl::CollectReward);
    EXPECT_TRUE(engine::find_by_path(*ads.root(), "/Ads/Video/Column/Dial/Check")->active_in_hierarchy());
    EXPECT_EQ(engine::find_by_path(*ads.root(), "/Ads/Video/Column/Dial/Count")->label()->text(), "");
    // Right to left the close button is at the other corner, as it is drawn.
    s.language = "ar";
    s.update();
    EXPECT_EQ(ads.control_at(close), AdControl::Blocked);
    EXPECT_EQ(ads.control_at({1080 - close.x, close.y}), AdControl::CollectReward);
    // The texts in the app language, English for one the content lacks.
    auto text = [&](const char* path) { return engine::find_by_path(*ads.root(), path)->label()->text(); };
    EXPECT_EQ(text("/Ads/Video/Column/Done"),
              "\u062D\u0635\u0644\u062A \u0639\u0644\u0649 \u0627\u0644\u0645\u0643\u0627\u0641\u0623\u0629!");
    s.language = "fr";
    s.update();
    EXPECT_EQ(text("/Ads/Video/Column/Done"), "Reward earned!");
}
