// The simulator's ads: cache, can-show, shows and what the user does, banners, trace lines,
// and the boundary that hands its reports to the main thread.

#include <optional>
#include <thread>

#include "services/adsim/ConsentRecord.h"
#include "tests/adsim/Recorder.h"

namespace adsim_test {
namespace {

// The codes 3 and 128 select the interstitial and the rewarded video, as the reports below show.
// Automatic caching has to be off before start_sdk, because starting with it on already requests
// both ads. With it off, each load comes from a request the test makes itself.
class Ads : public SimulatorTest {
protected:
    void start_sdk_no_auto_cache() {
        sim->set_auto_cache(3, false);
        sim->set_auto_cache(128, false);
        start_sdk();
    }
};

TEST_F(Ads, ACacheRequestLoadsAfterTheDelayAndCanShowFollowsTheCache) {
    make();
    start_sdk_no_auto_cache();
    sim->cache(3);
    run_to(0.98);
    EXPECT_TRUE(take().empty());
    EXPECT_FALSE(sim->can_show(3));
    run_to(1.0);
    EXPECT_EQ(take(), Reports{"interstitial loaded"});
    EXPECT_TRUE(sim->can_show(3));
    EXPECT_FALSE(sim->can_show(128, "rewardPlacement"));
}

TEST_F(Ads, NextDueIsTheGameTimeOfTheEarliestReportStillToCome) {
    services::adsim::Settings s;
    s.delays.load = 1.5;
    s.delays.interstitial = 3.0;
    make(s);
    EXPECT_EQ(sim->next_due(), std::nullopt);  // nothing asked for yet
    start_sdk_no_auto_cache();
    run_to(0.5);
    take();
    sim->cache(3);
    ASSERT_TRUE(sim->next_due());
    EXPECT_DOUBLE_EQ(*sim->next_due(), 2.0);  // asked at 0.5, loads 1.5 later
    run_to(1.9);
    EXPECT_DOUBLE_EQ(*sim->next_due(), 2.0);
    run_to(2.0);
    EXPECT_EQ(take(), Reports{"interstitial loaded"});
    EXPECT_EQ(sim->next_due(), std::nullopt);
    // Showing queues the shown report now and the user's close three seconds on.
    sim->show(3);
    EXPECT_DOUBLE_EQ(*sim->next_due(), 2.0);
    run_to(2.1);
    ASSERT_TRUE(sim->next_due());
    EXPECT_DOUBLE_EQ(*sim->next_due(), 5.0);
    run_to(5.0);
    EXPECT_EQ(sim->next_due(), std::nullopt);
}

TEST_F(Ads, WithoutFillALoadFailsAndNothingCanBeShown) {
    services::adsim::Settings s;
    // fill is indexed by the Format enum, not by the codes that cache and show take, hence the
    // cast.
    s.fill[int(services::adsim::Format::Rewarded)] = false;
    make(s);
    start_sdk_no_auto_cache();
    sim->cache(128);
    sim->cache(3);
    run_to(1.0);
    EXPECT_EQ(take(), (Reports{"rewarded failed-to-load", "interstitial loaded"}));
    EXPECT_FALSE(sim->can_show(128, "rewardPlacement"));
}

TEST_F(Ads, NothingLoadsBeforeTheSdkStarts) {
    make();
    // Without a listener no report could arrive in any case, and the empty list below would say
    // nothing about loading.
    sim->set_interstitial_listener(*listener);
    sim->cache(3);
    run_to(5);
    EXPECT_TRUE(take().empty());
    EXPECT_FALSE(sim->can_show(3));
}

TEST_F(Ads, PrecacheAdsAreReportedOnlyWhereTheAppAskedForThem) {
    services::adsim::Settings s;
    s.precache = true;
    make(s);
    // Asked for only for 3: the precached rewarded ad stays unreported although can_show says it
    // is ready.
    sim->set_precache_reports_loaded(3, true);
    start_sdk_no_auto_cache();
    sim->cache(3);
    sim->cache(128);
    run_to(1.0);
    EXPECT_EQ(take(), Reports{"interstitial loaded precache"});
    EXPECT_TRUE(sim->can_show(3));
    EXPECT_TRUE(sim->can_show(128, "rewardPlacement"));
}

TEST_F(Ads, AutomaticCachingLoadsAtStartAndAfterEachClose) {
    make();
    start_sdk();
    run_to(1.0);
    EXPECT_EQ(take(), (Reports{"interstitial loaded", "rewarded loaded"}));
    sim->show(3);
    // Loaded at 1.0, closed three seconds later at 4.0, and the load that the close sets off takes
    // one more second, to 5.0. The rewarded ad was not shown, so it is not loaded again.
    run_to(1.0 + 3.0 + 1.0);
    EXPECT_EQ(take(), (Reports{"interstitial shown", "interstitial closed", "interstitial loaded"}));
}

TEST_F(Ads, AShownInterstitialIsTakenFromTheCacheAndClosedByTheUser) {
    make();
    start_sdk_no_auto_cache();
    sim->cache(3);
    run_to(1.0);
    take();
    sim->show(3);
    // The ad leaves the cache and covers the screen within show itself; only the shown report
    // waits until time moves on.
    EXPECT_FALSE(sim->can_show(3));
    EXPECT_EQ(sim->view().full_screen, services::adsim::View::FullScreen::Interstitial);
    run_to(1.1);
    EXPECT_EQ(take(), Reports{"interstitial shown"});
    run_to(3.9);
    EXPECT_TRUE(take().empty());
    run_to(4.0);
    EXPECT_EQ(take(), Reports{"interstitial closed"});
    EXPECT_EQ(sim->view().full_screen, services::adsim::View::FullScreen::None);
}

TEST_F(Ads, ShowingWithNothingCachedFails) {
    make();
    start_sdk_no_auto_cache();
    sim->show(3);
    sim->show(128, "rewardPlacement");
    run_to(0.1);
    EXPECT_EQ(take(), (Reports{"interstitial show-failed", "rewarded show-failed"}));
}

// One kind of user and the outcome to expect. until counts seconds from the show, not game time,
// and expected holds the reports that arrive at that moment, in order; an empty list means no
// report at all.
struct VideoCase {
    services::adsim::UserChoice user;
    double until;
    Reports expected;
    // GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter;
    // without it the raw bytes would be printed.
    friend void PrintTo(const VideoCase& c, std::ostream* os) { *os << "until " << c.until << " s"; }
};

class Video : public Ads, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(Video, ARewardedVideoFinishesOnlyWhenWatchedToTheEnd) {
    services::adsim::Settings s;
    s.user = GetParam().user;
    s.reward_amount = 5;
    s.reward_name = "coins";
    make(s);
    start_sdk_no_auto_cache();
    sim->cache(128);
    run_to(1.0);
    take();
    sim->show(128, "rewardPlacement");
    // Looks twice: 0.05 s before the outcome, where only the shown report may have come, and at
    // the outcome itself. The show is at 1.0, so for the finishing user that is 15.95 and 16.0.
    // The first take also empties the list for the second.
    run_to(1.0 + GetParam().until - 0.05);
    EXPECT_EQ(take(), Reports{"rewarded shown"});
    run_to(1.0 + GetParam().until);
    EXPECT_EQ(take(), GetParam().expected);
}

// The reward comes before the close, and the flag of closed tells whether the video was watched
// through. Skipping after 5 s gives no finished report; a manual user does nothing, so even 60 s
// bring no close.
INSTANTIATE_TEST_SUITE_P(Users, Video,
                         ::testing::Values(VideoCase{services::adsim::UserChoice::Finish,
                                                     15.0,
                                                     {"rewarded finished 5 coins", "rewarded closed true"}},
                                           VideoCase{services::adsim::UserChoice::Skip, 5.0, {"rewarded closed false"}},
                                           VideoCase{services::adsim::UserChoice::Manual, 60.0, {}}));

TEST_F(Ads, AManualUserFinishesOrSkipsThroughTheHost) {
    services::adsim::Settings s;
    s.user = services::adsim::UserChoice::Manual;
    make(s);
    start_sdk_no_auto_cache();
    sim->cache(128);
    sim->cache(3);
    run_to(1.0);
    take();
    sim->show(128, "rewardPlacement");
    run_to(11.0);
    EXPECT_NEAR(sim->view().video_remaining, 5.0, 1e-6);
    // Ends the video with five of its 15 seconds left, yet it counts as watched in full: finished
    // comes, then closed with true.
    sim->finish_rewarded_video();
    run_to(11.1);
    EXPECT_EQ(take(), (Reports{"rewarded shown", "rewarded finished 5 coins", "rewarded closed true"}));
    sim->show(3);
    sim->close_interstitial();
    // The second call finds nothing to close and must not add another closed report.
    sim->close_interstitial();
    run_to(11.2);
    EXPECT_EQ(take(), (Reports{"interstitial shown", "interstitial closed"}));
}

TEST_F(Ads, WithAutomaticLifeOffNothingIsReportedAndCanShowAnswersReady) {
    services::adsim::Settings s;
    // With this off, can_show answers from the ready flags, so it stays true after show, which
    // would otherwise have used up the cached ad. Rewarded keeps its default flag, which is false.
    s.automatic = false;
    s.ready[int(services::adsim::Format::Interstitial)] = true;
    make(s);
    sim->request_permissions(*listener);
    sim->consent_manager().request_consent_info_update("key", *listener);
    start_sdk();
    sim->cache(3);
    sim->show(3);
    run_to(30);
    EXPECT_TRUE(take().empty());
    EXPECT_TRUE(sim->can_show(3));
    EXPECT_FALSE(sim->can_show(128, "rewardPlacement"));
}

TEST_F(Ads, BannersLoadShowAndHide) {
    services::adsim::Settings s;
    s.banner_height = 90;
    make(s);
    start_sdk_no_auto_cache();
    sim->show(8, "default");
    run_to(1.0);
    EXPECT_EQ(take(), (Reports{"banner loaded 90", "banner shown"}));
    EXPECT_EQ(sim->view().banner, 8);
    sim->show_banner_view(1728, -2, "default");
    EXPECT_TRUE(sim->view().banner_view);
    EXPECT_EQ(sim->view().banner_view_y, 1728);
    run_to(2.0);
    EXPECT_EQ(take(), (Reports{"banner loaded 90", "banner shown"}));
    // hide takes 4 although the banner was shown with 8, which is the code the view keeps while it
    // is up.
    sim->hide(4);
    EXPECT_EQ(sim->view().banner, 0);
    sim->destroy(4);
    EXPECT_FALSE(sim->view().banner_view);

    // Works on a copy, so the changed fill takes effect only with set_settings, and the other
    // settings keep their values.
    auto settings = sim->settings();
    settings.fill[int(services::adsim::Format::Banner)] = false;
    sim->set_settings(settings);
    sim->show(1024);
    run_to(3.0);
    EXPECT_EQ(take(), (Reports{"banner failed-to-load"}));
    EXPECT_EQ(sim->view().banner, 0);
}

TEST_F(Ads, EveryCallOfTheAppIsOneTraceLine) {
    make();
    sim->set_test_mode(false);
    sim->disable_location_check();
    sim->set_precache_reports_loaded(3, true);
    sim->set_smart_banners(true);
    sim->set_banner_animation(false);
    sim->set_tablet_banners(false);
    sim->set_banner_background(false);
    sim->set_child_directed(false);
    sim->set_mute_when_calls_muted(true);
    sim->set_shared_instance(false);
    sim->set_auto_cache(3, false);
    sim->start("k", 135, false);
    sim->start(
        "k", 135,
        services::adsim::ConsentRecord(platform::ConsentZone::GDPR, platform::ConsentStatus::Personalized, "", {}));
    sim->set_banner_listener(*listener);
    sim->cache(128);
    sim->can_show(3);
    sim->can_show(128, "rewardPlacement");
    sim->show(3);
    sim->show(8, "default");
    sim->hide(4);
    sim->show_banner_view(1441, -2, "default");
    sim->hide_banner_view();
    sim->destroy(4);
    // The trace is compared as a whole, so a missing, extra or misplaced line fails. The call
    // itself writes its line, with no need to move the clock, and queries such as can_show leave
    // one too. The two forms of start differ at the end: the flag's value, or record when a
    // consent record is passed.
    EXPECT_EQ(ads_trace(), (Reports{"test-mode false",
                                    "no-location-check",
                                    "precache-as-loaded 3 true",
                                    "smart-banners true",
                                    "banner-animation false",
                                    "tablet-banners false",
                                    "banner-background false",
                                    "child-directed false",
                                    "mute-when-calls-muted true",
                                    "shared-instance false",
                                    "auto-cache 3 false",
                                    "start k 135 consent=false",
                                    "start k 135 record",
                                    "listen banner",
                                    "cache 128",
                                    "can-show 3",
                                    "can-show 128 rewardPlacement",
                                    "show 3",
                                    "show 8 default",
                                    "hide 4",
                                    "show-banner-view 1441 -2 default",
                                    "hide-banner-view",
                                    "destroy 4"}));
}

TEST_F(Ads, ReportsReachTheMainThreadInTheOrderTheyWereDue) {
    services::adsim::Settings s;
    s.delays.load = 0;
    s.fill[int(services::adsim::Format::Rewarded)] = false;
    make(s);
    start_sdk_no_auto_cache();
    Reports expected;
    for (int i = 0; i < 500; ++i) {
        // With no load delay all 500 reports fall due at once, so only the order of the requests
        // can sort them; alternating two formats with different outcomes makes a swap of
        // neighbours visible.
        sim->cache(i % 2 ? 128 : 3);
        expected.push_back(i % 2 ? "rewarded failed-to-load" : "interstitial loaded");
    }
    // Nothing is queued until the clock moves, even with a delay of zero.
    EXPECT_TRUE(engine::MainQueue::instance().empty());
    run_to(1.0 / 60);
    EXPECT_EQ(listener->got, expected);
    for (auto id : listener->threads) ASSERT_EQ(id, std::this_thread::get_id());
}

TEST_F(Ads, AReportPostedFromAnotherThreadArrivesOnTheMainThreadBeforeLaterOnes) {
    make();
    start_sdk_no_auto_cache();
    std::thread other([&] {
        for (int i = 0; i < 200; ++i)
            engine::MainQueue::instance().post([this, i] { listener->note("posted " + std::to_string(i)); });
    });
    // Joining first makes sure that all 200 posts are in the queue before the ad is requested;
    // otherwise their order against the loaded report would be open.
    other.join();
    sim->cache(3);
    run_to(1.0);
    ASSERT_EQ(listener->got.size(), 201u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(listener->got[i], "posted " + std::to_string(i));
    EXPECT_EQ(listener->got.back(), "interstitial loaded");
    for (auto id : listener->threads) ASSERT_EQ(id, std::this_thread::get_id());
}

TEST_F(Ads, ADestroyedListenerIsForgottenAndReportsOnTheirWayToItAreDropped) {
    make();
    start_sdk_no_auto_cache();
    sim->cache(3);
    sim->advance_to(1.0);  // the loaded report now waits in the main-thread queue
    EXPECT_FALSE(engine::MainQueue::instance().empty());
    // The queued report was meant for this listener, so drain must drop it rather than call a
    // destroyed object.
    listener.reset();
    engine::MainQueue::instance().drain();
    EXPECT_EQ(sim->control({"report", "interstitial", "closed"}),
              "ads report: no interstitial listener is registered yet");

    listener = std::make_unique<Recorder>();
    sim->set_interstitial_listener(*listener);
    sim->cache(3);
    // advance_to was called directly, past the fixture's own clock, which has to catch up before
    // run_to goes on from 1.0. The new load, requested at 1.0, is due at 2.0.
    clock = 1.0;
    run_to(2.0);
    EXPECT_EQ(take(), Reports{"interstitial loaded"});
}

// Away from the screen, the simulator's clock runs on while game time stands still: loads come
// meanwhile and queue in order for the first frame back; what the user does with a shown ad
// waits with the app, and the video keeps its remaining seconds.
TEST_F(Ads, InTheBackgroundLoadsComeMeanwhileAndAShownVideoWaits) {
    make();
    start_sdk_no_auto_cache();
    sim->cache(128);
    run_to(1.0);
    EXPECT_EQ(take(), Reports{"rewarded loaded"});
    sim->show(128, "rewardPlacement");
    run_to(6.0);
    EXPECT_EQ(take(), Reports{"rewarded shown"});
    sim->cache(3);
    ASSERT_TRUE(sim->next_in_background());
    // Counted from now, unlike next_due, which is a point in game time: the load is one second
    // away.
    EXPECT_DOUBLE_EQ(*sim->next_in_background(), 1.0);  // the load; the video waits
    sim->spend_in_background(100);
    EXPECT_EQ(sim->next_in_background(), std::nullopt);
    EXPECT_TRUE(take().empty());  // nothing reaches the app until it drains the queue
    engine::MainQueue::instance().drain();
    EXPECT_EQ(take(), Reports{"interstitial loaded"});
    // Five of the 15 seconds ran between 1.0 and 6.0; the hundred spent away took none of the ten
    // left.
    EXPECT_DOUBLE_EQ(sim->view().video_remaining, 10.0);
    ASSERT_TRUE(sim->next_due());
    EXPECT_DOUBLE_EQ(*sim->next_due(), 16.0);  // in game time: shown at 1, 15 s long
    run_to(15.9);
    EXPECT_TRUE(take().empty());
    EXPECT_NEAR(sim->view().video_remaining, 0.1, 1e-9);
    run_to(16.0);
    EXPECT_EQ(take(), (Reports{"rewarded finished 5 coins", "rewarded closed true"}));
}

TEST_F(Ads, ReportsThatComeInTheBackgroundAreQueuedInTheOrderTheyCame) {
    services::adsim::Settings s;
    s.delays.consent = 2.5;
    make(s);
    start_sdk_no_auto_cache();
    sim->consent_manager().request_consent_info_update("key", *listener);
    sim->cache(3);
    // Half a second passes before the rewarded ad is requested, so the reports are due after 1.0,
    // 1.5 and 2.5 seconds away. Consent was asked for first but comes last: the time due decides,
    // not the order of the requests.
    sim->spend_in_background(0.5);
    sim->cache(128);  // asked for while away: nothing of the app runs then, but the order holds
    sim->spend_in_background(10);
    engine::MainQueue::instance().drain();
    EXPECT_EQ(take(), (Reports{"interstitial loaded", "rewarded loaded", "consent-info updated PERSONALIZED"}));
}

}  // namespace
}  // namespace adsim_test
