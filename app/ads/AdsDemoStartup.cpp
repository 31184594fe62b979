// The consent and ad start-up of the main controller: permissions on creation, the consent
// request, the per-frame decision, the consent form, the SDK configuration and start, the two
// start-up routines that end on the main list, and the banner teardown on destruction.

#include "app/catalog/nouinkscnkarign.h"
#include "app/main/AdsDemo.h"
#include "platform/Engine.h"

namespace app {

using platform::ad_sdk;
namespace ad_type = platform::ad_type;

namespace {
// The SDK serves interstitials, banners and rewarded videos.
constexpr int started_ad_types = ad_type::interstitial | ad_type::banner | ad_type::rewarded_video;
}  // namespace

void AdsDemo::awake() { ad_sdk().request_permissions(*this); }

void AdsDemo::requestConsentInfoUpdate() {
    if (!consentManager) consentManager = &ad_sdk().consent_manager();
    consentManager->request_consent_info_update(appKey, *this);
}

void AdsDemo::update() {
    if (RequesT) {
        if (consentManager->should_show_consent_form() == platform::ShouldShowForm::True) {
            loadConsentForm();
        } else {
            configure_before_start();
            ad_sdk().start(appKey, started_ad_types, true);
            register_ad_listeners();
            platform::start_routine(*object(), Splash2());
        }
        RequesT = false;
    }
    if (ConFormLoaded) {
        showFormAsDialog();
        ConFormLoaded = false;
    }
}

void AdsDemo::loadConsentForm() {
    if (!consentManager) consentManager = &ad_sdk().consent_manager();
    consentForm = consentManager->build_consent_form(*this);
    if (consentForm)
        consentForm->load();
    else
        start_without_form();
}

void AdsDemo::showFormAsDialog() {
    if (consentForm)
        consentForm->show_as_dialog();
    else
        platform::debug::log("showForm - false");
}

void AdsDemo::showFormAsActivity() {
    if (consentForm)
        consentForm->show_as_activity();
    else
        platform::debug::log("showForm - false");
}

void AdsDemo::initialize() { initWithConsent(currentConsent != nullptr); }

void AdsDemo::initWithConsent(bool isConsent) {
    configure_before_start();
    // Without a record to pass, the SDK starts the way it does for "no record".
    if (isConsent && currentConsent)
        ad_sdk().start(appKey, started_ad_types, *currentConsent);
    else
        ad_sdk().start(appKey, started_ad_types, true);
    register_ad_listeners();
}

void AdsDemo::configure_before_start() {
    auto& sdk = ad_sdk();
    sdk.set_test_mode(nouinkscnkarign::TESTADS);
    sdk.disable_location_check();
    sdk.set_precache_reports_loaded(ad_type::interstitial, true);
    sdk.set_smart_banners(true);
    sdk.set_banner_animation(false);
    sdk.set_tablet_banners(false);
    sdk.set_banner_background(false);
    sdk.set_child_directed(false);
    sdk.set_mute_when_calls_muted(true);
    sdk.set_shared_instance(false);
    sdk.set_auto_cache(ad_type::interstitial, false);
    sdk.set_auto_cache(ad_type::rewarded_video, false);
}

void AdsDemo::register_ad_listeners() {
    ad_sdk_started = true;
    auto& sdk = ad_sdk();
    sdk.set_banner_listener(*this);
    sdk.set_interstitial_listener(*this);
    sdk.set_rewarded_video_listener(*this);
}

void AdsDemo::start_without_form() {
    auto& sdk = ad_sdk();
    sdk.set_test_mode(nouinkscnkarign::TESTADS);
    sdk.disable_location_check();
    sdk.set_auto_cache(ad_type::interstitial, false);
    sdk.set_auto_cache(ad_type::rewarded_video, false);
    sdk.start(appKey, started_ad_types, false);
    register_ad_listeners();
    platform::start_routine(*object(), Splash2());
}

platform::Routine AdsDemo::Splash1() {
    co_await platform::wait_seconds{3};
    initialize();
    co_await platform::wait_seconds{5};
    ad_sdk().cache(ad_type::interstitial);
    ad_sdk().cache(ad_type::rewarded_video);
    co_await platform::wait_seconds{7};
    start2scene();
}

platform::Routine AdsDemo::Splash2() {
    co_await platform::wait_seconds{5};
    ad_sdk().cache(ad_type::interstitial);
    ad_sdk().cache(ad_type::rewarded_video);
    co_await platform::wait_seconds{9};
    start2scene();
}

// The main list takes the start-up panel's place only while that panel is in view: a player who
// has left it already (the back key shows the list early) stays on the screen they went to.
void AdsDemo::start2scene() {
    showBanner();
    if (!s1 || !s1->active_in_hierarchy()) return;
    s1->set_active(false);
    if (s2) s2->set_active(true);
}

void AdsDemo::on_destroy() { ad_sdk().destroy(ad_type::banner); }

}  // namespace app
