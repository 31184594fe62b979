#include "app/main/AdsDemo.h"

#include "app/catalog/SelectMod.h"
#include "app/catalog/nouinkscnkarign.h"
#include "platform/Registry.h"

namespace app {

// Copied once during static initialisation; a later change to the catalogue value would not reach
// this string.
std::string AdsDemo::appKey = std::string(nouinkscnkarign::ironsourse);

// A friend of `AdsDemo`, which lets it register the private fields and flags along with the public
// ones.
struct AdsDemoRegistration {
    static void describe(platform::ScriptClass<AdsDemo>& c) {
        c.field("consentForm", &AdsDemo::consentForm);
        c.field("consentManager", &AdsDemo::consentManager);
        c.field("isShouldSaveConsentForm", &AdsDemo::isShouldSaveConsentForm);
        c.field("RequesT", &AdsDemo::RequesT);
        c.field("ConFormLoaded", &AdsDemo::ConFormLoaded);
        c.field("testReclama", &AdsDemo::testReclama);
        c.field("sstart", &AdsDemo::sstart);
        c.field("currentConsent", &AdsDemo::currentConsent);
        c.field("saveskin", &AdsDemo::saveskin);
        c.field("loadingImage", &AdsDemo::loadingImage);
        c.field("btnText", &AdsDemo::btnText);
        c.field("btnInstall", &AdsDemo::btnInstall);
        c.field("s1", &AdsDemo::s1);
        c.field("s2", &AdsDemo::s2);
        c.field("s3", &AdsDemo::s3);
        c.field("s4", &AdsDemo::s4);
        c.field("s5", &AdsDemo::s5);
        c.field("s6", &AdsDemo::s6);
        c.field("s7", &AdsDemo::s7);
        c.field("s8", &AdsDemo::s8);
        c.field("s9", &AdsDemo::s9);
        c.field("s10", &AdsDemo::s10);
        c.field("s11", &AdsDemo::s11);
        c.field("s12", &AdsDemo::s12);
        c.field("s13", &AdsDemo::s13);
        c.field("s14", &AdsDemo::s14);
        c.field("s15", &AdsDemo::s15);
        c.field("s16", &AdsDemo::s16);
        c.field("s17", &AdsDemo::s17);
        c.field("s18", &AdsDemo::s18);
        c.field("toast", &AdsDemo::toast);
        c.static_field("appKey", &AdsDemo::appKey);
        c.static_field("ads", &AdsDemo::ads);
        c.static_field("interIsShow", &AdsDemo::interIsShow);
        c.static_field("isDown", &AdsDemo::isDown);
        c.static_field("LoadA", &AdsDemo::LoadA);
        c.static_field("ad_sdk_started", &AdsDemo::ad_sdk_started);

        c.op("NotAd", &AdsDemo::NotAd);
        c.op("LoadScene", &AdsDemo::LoadScene);
        c.op("Back", &AdsDemo::Back);
        c.op("showInterstitial", &AdsDemo::showInterstitial);
        c.op("requestConsentInfoUpdate", &AdsDemo::requestConsentInfoUpdate);
        c.op("loadConsentForm", &AdsDemo::loadConsentForm);
        c.op("showFormAsDialog", &AdsDemo::showFormAsDialog);
        c.op("showFormAsActivity", &AdsDemo::showFormAsActivity);
        c.op("initialize", &AdsDemo::initialize);
        c.op("initWithConsent", &AdsDemo::initWithConsent);
        c.op("setCustomVendor", &AdsDemo::setCustomVendor);
        c.op("shouldShowForm", &AdsDemo::shouldShowForm);
        c.op("getConsentZone", &AdsDemo::getConsentZone);
        c.op("getConsentStatus", &AdsDemo::getConsentStatus);
        c.op("isLoadedConsentForm", &AdsDemo::isLoadedConsentForm);
        c.op("printIABString", &AdsDemo::printIABString);
        c.op("printCurrentConsent", &AdsDemo::printCurrentConsent);
        c.op("showRewardedVideo", &AdsDemo::showRewardedVideo);
        c.op("showBanner", &AdsDemo::showBanner);
        c.op("hideBanner", &AdsDemo::hideBanner);
        c.op("showBannerView", &AdsDemo::showBannerView);
        c.op("hideBannerView", &AdsDemo::hideBannerView);
        c.op("showBannerLeft", &AdsDemo::showBannerLeft);
        c.op("showBannerRight", &AdsDemo::showBannerRight);
        c.op("LoadingFile", &AdsDemo::LoadingFile);
        c.op("loadFile", &AdsDemo::loadFile);
        c.op("BackSkin", &AdsDemo::BackSkin);
        c.op("isSkinFalse", &AdsDemo::isSkinFalse);
        c.op("Toast", &AdsDemo::Toast);
    }
};

static const platform::Registration<AdsDemo> registration("AdsDemo", [](auto& c) { AdsDemoRegistration::describe(c); });

void AdsDemo::start() {
    // Set before the consent request, so the manager is in place when that request starts.
    consentManager = &platform::ad_sdk().consent_manager();
    requestConsentInfoUpdate();
    // The flags are static and keep their values across scene loads, so each new controller resets
    // them. With `ads` false, the first navigation goes through without an interstitial.
    ads = false;
    interIsShow = false;
    isDown = false;
    create_skin_saver();
    LoadA = true;
    // The SDK is running already when the main scene is loaded again, and the controller before
    // this one went with its listeners: this one listens from now on, so that an ad the player
    // meets before its own start-up ends reports to it (an interstitial's close releases the
    // navigation that waits for it; a video's end grants its reward).
    if (ad_sdk_started) register_ad_listeners();
}

// `n` counts from 1 and must lie in 1 to 18; it isn't checked. Slot 18 is index 17. The result may
// be null for a slot that was not assigned.
platform::Object* AdsDemo::slot(int n) const {
    platform::Object* const slots[] = {s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, s11, s12, s13, s14, s15, s16, s17, s18};
    return slots[n - 1];
}

void AdsDemo::hide_all_slots() {
    for (int n = 1; n <= 18; ++n)
        if (platform::Object* panel = slot(n)) panel->set_active(false);
}

// Maps the skin section to its panel: SKIN 4 gives `s8`, for example. A value outside the four
// cases gives null, and `Back` then leaves all slots hidden.
platform::Object* AdsDemo::back_panel() const {
    switch (SelectMod::SKIN) {
        case 1:
            return s2;
        case 4:
            return s8;
        case 5:
            return s9;
        case 6:
            return s10;
        default:
            return nullptr;
    }
}

// Hides first and shows second, because `scene` may itself be one of the slots and would otherwise
// be hidden again. A null `scene` leaves every slot hidden.
void AdsDemo::NotAd(platform::Object* scene) {
    hide_all_slots();
    if (scene) scene->set_active(true);
}

// Alternates between two roads. From `ads` false, the first call switches at once and sets it
// true; the second goes through an interstitial and sets it false again. On the interstitial road
// the old panel stays visible until the wait ends, as `NotAd` does the hiding.
void AdsDemo::LoadScene(platform::Object* scene) {
    // Clears a signal left over from an earlier ad; otherwise the wait in `loadScene` would end
    // without waiting for this one.
    interIsShow = false;
    if (ads) {
        platform::start_routine(*object(), loadScene(scene));
        showInterstitial();
        ads = false;
    } else {
        NotAd(scene);
        ads = true;
    }
}

platform::Routine AdsDemo::loadScene(platform::Object* sc) {
    // The flag is static, so the condition needs no capture of the controller.
    co_await platform::wait_until{[] { return interIsShow; }};
    NotAd(sc);
    interIsShow = false;
}

// Shares the `ads` turn with `LoadScene`, so steps forward and back count together. Unlike there,
// the slots are hidden at once, before any ad, and the return panel appears only afterwards.
void AdsDemo::Back() {
    interIsShow = false;
    hide_all_slots();
    if (ads) {
        showInterstitial();
        platform::start_routine(*object(), BackIenumerator());
        ads = false;
    } else {
        if (platform::Object* panel = back_panel()) panel->set_active(true);
        ads = true;
    }
}

platform::Routine AdsDemo::BackIenumerator() {
    co_await platform::wait_until{[] { return interIsShow; }};
    // Back hid every panel; a navigation made while this routine waited may have shown one
    // since, and the return panel replaces it rather than joining it.
    hide_all_slots();
    // The panel is chosen after the wait, so it follows the SKIN value of that moment, not the one
    // at the press.
    if (platform::Object* panel = back_panel()) panel->set_active(true);
    interIsShow = false;
}

// Leaves `interIsShow` alone when an ad is shown, so the waiting routine holds until a report of
// that ad raises it. With no ad ready it raises the flag at once, and the navigation goes on
// without one.
void AdsDemo::showInterstitial() {
    auto& sdk = platform::ad_sdk();
    if (sdk.can_show(platform::ad_type::interstitial))
        sdk.show(platform::ad_type::interstitial);
    else
        interIsShow = true;
}

}  // namespace app
