// The simulator's session controls ("ads …"): settings, user actions and injected reports.

#include "platform/Controls.h"
#include "tests/adsim/Recorder.h"

namespace adsim_test {
namespace {

using Controls = SimulatorTest;

// Returns the control's answer, where an empty text means it was accepted and anything else is the
// error message. The fallback text makes a missing "ads" handler fail the comparison instead of
// passing as success.
std::string ads(std::vector<std::string> words) {
    return platform::Controls::instance().handle("ads", words).value_or("no ads handler");
}

TEST_F(Controls, SettingsChangeWhatTheSimulatorDoes) {
    make();
    // An ad type may be given by number or by name: "3" is checked below as Interstitial, while
    // the next control says "rewarded".
    EXPECT_EQ(ads({"fill", "3", "off"}), "");
    EXPECT_EQ(ads({"ready", "rewarded", "yes"}), "");
    EXPECT_EQ(ads({"user", "skip"}), "");
    EXPECT_EQ(ads({"consent", "TRUE"}), "");
    EXPECT_EQ(ads({"consent-fail", "2", "HTTP 500"}), "");
    EXPECT_EQ(ads({"form", "error", "broken"}), "");
    EXPECT_EQ(ads({"zone", "CCPA"}), "");
    EXPECT_EQ(ads({"delay", "video", "30"}), "");
    EXPECT_EQ(ads({"reward", "2.5", "gems"}), "");
    EXPECT_EQ(ads({"auto", "off"}), "");
    // A copy taken now; controls given later do not show in it, so the checks at the end ask the
    // simulator again.
    const auto s = sim->settings();
    EXPECT_FALSE(s.fill[int(services::adsim::Format::Interstitial)]);
    EXPECT_TRUE(s.ready[int(services::adsim::Format::Rewarded)]);
    EXPECT_EQ(s.user, services::adsim::UserChoice::Skip);
    EXPECT_EQ(s.should_show, platform::ShouldShowForm::True);
    // Must stop the test on failure, because the next lines read through the optional.
    ASSERT_TRUE(s.consent_fails && s.consent_error);
    EXPECT_EQ(s.consent_error->code, 2);
    EXPECT_EQ(s.consent_error->reason, "HTTP 500");
    EXPECT_EQ(s.form_error, "broken");
    EXPECT_EQ(s.zone, platform::ConsentZone::CCPA);
    EXPECT_EQ(s.delays.video, 30);
    EXPECT_EQ(s.reward_amount, 2.5);
    EXPECT_FALSE(s.automatic);
    // "bare" keeps the failure switched on but drops the code and reason set earlier.
    EXPECT_EQ(ads({"consent-fail", "bare"}), "");
    EXPECT_TRUE(sim->settings().consent_fails);
    EXPECT_FALSE(sim->settings().consent_error);
}

struct BadControl {
    std::vector<std::string> words;
    std::string message;
    // Prints the words of the control, so a failing case can be told from its neighbours in the
    // table.
    friend void PrintTo(const BadControl& c, std::ostream* os) {
        for (const auto& w : c.words) *os << w << ' ';
    }
};

class BadControls : public SimulatorTest, public ::testing::WithParamInterface<BadControl> {};

// The message is compared whole, lists of accepted words included, so a new control, ad type or
// listener name means changing the table too. start_sdk() is not called, which is what leaves the
// interstitial listener unregistered for the "report" case.
TEST_P(BadControls, SayWhatTheyExpected) {
    make();
    EXPECT_EQ(ads(GetParam().words), GetParam().message);
}

// The cases cover too few words, unknown names and numbers out of range; for delays one value lies
// on each side of 0 to 86400. "interstitial" is a known listener that is not registered, "toaster"
// is no listener at all, and the two get different messages.
INSTANTIATE_TEST_SUITE_P(
    Table, BadControls,
    ::testing::Values(
        BadControl{{"fill", "3"}, "ads fill: expected \"ads fill TYPE on|off\""},
        BadControl{{"fill", "5", "on"},
                   "ads fill: expected an ad type (3|interstitial, 4|8|1024|2048|banner, 128|rewarded), got \"5\""},
        BadControl{{"auto", "yes"}, "ads auto: expected on|off, got \"yes\""},
        BadControl{{"consent", "maybe"}, "ads consent: expected TRUE|FALSE|UNKNOWN, got \"maybe\""},
        BadControl{{"consent-fail", "x", "r"}, "ads consent-fail: expected an error code, got \"x\""},
        BadControl{{"delay", "load", "-1"}, "ads delay: expected seconds (0 to 86400), got \"-1\""},
        BadControl{{"delay", "video", "1e10"}, "ads delay: expected seconds (0 to 86400), got \"1e10\""},
        BadControl{{"report", "interstitial", "closed"}, "ads report: no interstitial listener is registered yet"},
        BadControl{{"report", "toaster", "up"},
                   "ads report: expected a listener (consent-info, form, permissions, banner, interstitial, rewarded), "
                   "got \"toaster\""},
        BadControl{
            {"dance"},
            "ads: unknown control \"dance\" (expected auto, fill, ready, precache, user, consent, consent-fail, form, "
            "form-close, zone, status, iab, vendor-consent, permission, reward, delay, close-interstitial, "
            "finish-video, skip-video, report)"}));

// The controls put their reports straight into the main queue: the clock never moves here, and one
// drain delivers them.
TEST_F(Controls, AnInjectedReportIsInTheMainQueueWhenTheControlReturns) {
    services::adsim::Settings s;
    s.automatic = false;
    make(s);
    start_sdk();
    // Made only to give the simulator a consent listener, since start_sdk() registers just the
    // three ad listeners. The request itself stays unanswered because no frame runs.
    sim->consent_manager().request_consent_info_update("k", *listener);
    // An empty queue here means that whatever is drained later was put there by the controls.
    ASSERT_TRUE(engine::MainQueue::instance().empty());
    EXPECT_EQ(ads({"report", "interstitial", "loaded", "precache"}), "");
    EXPECT_EQ(ads({"report", "rewarded", "finished", "5", "coins"}), "");
    EXPECT_EQ(ads({"report", "rewarded", "closed", "true"}), "");
    EXPECT_EQ(ads({"report", "consent-info", "failed", "9", "odd"}), "");
    EXPECT_EQ(ads({"report", "banner", "expired"}), "");
    // Nothing may reach the listener from inside the control; delivery belongs to the drain, which
    // must also keep the order.
    EXPECT_TRUE(take().empty());
    engine::MainQueue::instance().drain();
    EXPECT_EQ(take(), (Reports{"interstitial loaded precache", "rewarded finished 5 coins", "rewarded closed true",
                               "consent-info failed 9 odd", "banner expired"}));
}

// The manual user keeps the form open, so only the control can close it.
TEST_F(Controls, FormCloseClosesAShownFormWithTheStatus) {
    services::adsim::Settings s;
    s.user = services::adsim::UserChoice::Manual;
    make(s);
    auto form = sim->consent_manager().build_consent_form(*listener);
    form->load();
    run_to(0.5);
    form->show_as_dialog();
    run_to(0.6);
    // Throws away the reports of loading and opening, leaving just the closing one for the last
    // check.
    take();
    EXPECT_EQ(ads({"form-close", "PARTLY_PERSONALIZED"}), "");
    run_to(0.7);
    EXPECT_EQ(take(), Reports{"form closed PARTLY_PERSONALIZED"});
}

}  // namespace
}  // namespace adsim_test
