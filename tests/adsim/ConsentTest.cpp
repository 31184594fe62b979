// The simulated consent manager: the consent request, its answers, custom vendors, the
// consent form, and the permission request.

#include "tests/adsim/Recorder.h"

namespace adsim_test {
namespace {

using Consent = SimulatorTest;

// The delay is pinned from both sides: nothing has arrived at 1.99 s, and the answer is there at
// 2.0 s. Until then there is no current record either.
TEST_F(Consent, TheRequestIsAnsweredAfterItsDelayWithARecordFromTheSettings) {
    services::adsim::Settings s;
    s.zone = platform::ConsentZone::GDPR;
    s.status = platform::ConsentStatus::PartlyPersonalized;
    s.iab_string = "IAB-1";
    s.vendor_consent["org.v"] = platform::HasConsent::False;
    s.delays.consent = 2.0;
    make(s);
    auto& manager = sim->consent_manager();
    manager.request_consent_info_update("0123", *listener);
    EXPECT_EQ(manager.current_consent(), nullptr);
    run_to(1.99);
    EXPECT_TRUE(take().empty());
    run_to(2.0);
    EXPECT_EQ(take(), Reports{"consent-info updated PARTLY_PERSONALIZED"});
    const auto record = manager.current_consent();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->zone(), platform::ConsentZone::GDPR);
    EXPECT_EQ(record->iab_consent_string(), "IAB-1");
    EXPECT_EQ(record->has_consent_for_vendor("org.v"), platform::HasConsent::False);
    // A vendor without an entry in the settings is Unknown, which differs from a refusal.
    EXPECT_EQ(record->has_consent_for_vendor("org.other"), platform::HasConsent::Unknown);
    // The vendor answers are not part of the record's text.
    EXPECT_EQ(record->to_text(), R"({"zone":"GDPR","status":"PARTLY_PERSONALIZED","iabConsentString":"IAB-1"})");
    EXPECT_EQ(manager.should_show_consent_form(), platform::ShouldShowForm::False);
    // Calls on the manager leave a trace line, one for each current_consent(), while questions put
    // to the record itself leave none.
    EXPECT_EQ(ads_trace(), (Reports{"consent-info 0123", "current-consent", "current-consent", "should-show-form"}));
}

// One way for the request to fail; an empty error stands for a failure that is reported without
// code or reason.
struct FailureCase {
    std::optional<platform::ConsentError> error;
    std::string expected;
    // GoogleTest finds this function by argument lookup and names the case by its expected report
    // instead of dumping its bytes.
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << '"' << c.expected << '"'; }
};

class ConsentFailure : public SimulatorTest, public ::testing::WithParamInterface<FailureCase> {};

// The failure must arrive within one second under the default delay, and it must leave the manager
// without a record.
TEST_P(ConsentFailure, AFailingRequestReportsItsErrorOrNone) {
    services::adsim::Settings s;
    s.consent_fails = true;
    s.consent_error = GetParam().error;
    make(s);
    sim->consent_manager().request_consent_info_update("k", *listener);
    run_to(1.0);
    EXPECT_EQ(take(), Reports{GetParam().expected});
    EXPECT_EQ(sim->consent_manager().current_consent(), nullptr);
}

// ConsentError takes the reason first and the code second, whereas the recorder writes the code
// first: {"offline", 2} becomes "failed 2 offline".
INSTANTIATE_TEST_SUITE_P(Errors, ConsentFailure,
                         ::testing::Values(FailureCase{platform::ConsentError{"offline", 2},
                                                       "consent-info failed 2 offline"},
                                           FailureCase{std::nullopt, "consent-info failed"}));

// Both vendors share the bundle "org.v", and the lookup must answer with the one registered later.
TEST_F(Consent, CustomVendorsAreFoundByTheirBundle) {
    make();
    auto& manager = sim->consent_manager();
    manager.register_custom_vendor({"V", "org.v", "https://v", {1, 2}, {3}, {4}});
    manager.register_custom_vendor({"V2", "org.v", "https://v2", {9}, {}, {}});
    EXPECT_FALSE(manager.find_custom_vendor("org.none"));
    const auto found = manager.find_custom_vendor("org.v");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, "V2");
    EXPECT_EQ(found->purpose_ids, std::vector<int>{9});
}

// Follows one form from build to close with a simulated user who answers by himself. No consent
// request is made, so the status and the record checked at the end can only come from the form.
TEST_F(Consent, AFormLoadsShowsAndClosesWithTheUsersChoice) {
    services::adsim::Settings s;
    s.should_show = platform::ShouldShowForm::True;
    s.form_choice = platform::ConsentStatus::NonPersonalized;
    make(s);
    auto& manager = sim->consent_manager();
    auto form = manager.build_consent_form(*listener);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->is_loaded());
    form->load();
    run_to(0.5);
    EXPECT_EQ(take(), Reports{"form loaded"});
    EXPECT_TRUE(form->is_loaded());
    form->show_as_dialog();
    // The view shows the form as soon as the call returns; the "opened" report is only read after
    // further frames.
    EXPECT_TRUE(sim->view().form);
    EXPECT_FALSE(sim->view().form_full_screen);
    // Shown at 0.5 s, the form is still open at 2.45 s and closed at 2.5 s, so the default viewing
    // time is about two seconds.
    run_to(2.45);
    EXPECT_EQ(take(), Reports{"form opened"});
    run_to(2.5);
    EXPECT_EQ(take(), Reports{"form closed NON_PERSONALIZED"});
    EXPECT_FALSE(sim->view().form);
    EXPECT_EQ(manager.consent_status(), platform::ConsentStatus::NonPersonalized);
    EXPECT_NE(manager.current_consent(), nullptr);
}

// With a manual user no amount of time closes the form: it is still up at 30 s and goes only when
// the host passes in a choice. Nothing is taken in between, so the last check sees all three
// reports in order.
TEST_F(Consent, AManualUserClosesTheFormThroughTheHost) {
    services::adsim::Settings s;
    s.user = services::adsim::UserChoice::Manual;
    make(s);
    auto form = sim->consent_manager().build_consent_form(*listener);
    form->load();
    run_to(0.5);
    form->show_as_activity();
    run_to(30);
    EXPECT_TRUE(sim->view().form_full_screen);
    sim->close_consent_form(platform::ConsentStatus::Personalized);
    run_to(30.1);
    EXPECT_EQ(take(), (Reports{"form loaded", "form opened", "form closed PERSONALIZED"}));
}

// Three faults in turn: no form to build, a form that fails to load, and a form shown without
// being loaded. Each form is built after the settings it is meant to meet have been set.
TEST_F(Consent, FormFaults) {
    services::adsim::Settings s;
    s.form_available = false;
    make(s);
    EXPECT_EQ(sim->consent_manager().build_consent_form(*listener), nullptr);

    s.form_available = true;
    s.form_error = "no network";
    sim->set_settings(s);
    auto failing = sim->consent_manager().build_consent_form(*listener);
    failing->load();
    run_to(1.0);
    EXPECT_EQ(take(), Reports{"form error no network"});
    EXPECT_FALSE(failing->is_loaded());

    s.form_error.reset();
    sim->set_settings(s);
    auto unloaded = sim->consent_manager().build_consent_form(*listener);
    unloaded->show_as_dialog();
    // The clock carries on from 1.0 s, so this runs only a tenth of a second of frames.
    run_to(1.1);
    EXPECT_EQ(take(), Reports{"form error the consent form is not loaded"});
    // The build that returned null is traced too, which makes three "build-form" lines;
    // "form-loaded?" comes from the single is_loaded() call.
    EXPECT_EQ(ads_trace(),
              (Reports{"build-form", "build-form", "load-form", "form-loaded?", "build-form", "show-form dialog"}));
}

// One request brings two answers, storage first. Only the location is set here, so the 0 for
// storage is the default.
TEST_F(Consent, ThePermissionRequestIsAnsweredFromTheSettings) {
    services::adsim::Settings s;
    s.location_permission = -1;
    make(s);
    sim->request_permissions(*listener);
    run_to(0.1);
    EXPECT_EQ(take(), (Reports{"storage 0", "location -1"}));
    EXPECT_EQ(ads_trace(), Reports{"permissions"});
}

}  // namespace
}  // namespace adsim_test
