#pragma once

// The main scene's controller: eighteen panel slots shown one at a time, forward and back
// navigation with an interstitial on every second step, the consent and ad start-up that ends
// on the main list, the ad formats and every report of the ad SDK, and the install and skin
// rewards. Navigation lives in app/main/, consent and ad formats in app/ads/.

#include <memory>
#include <optional>
#include <string>

#include "app/skins/SaveSkin.h"
#include "platform/AdSdk.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Script.h"

namespace app {

class AdsDemo : public platform::Script,
                public platform::PermissionListener,
                public platform::ConsentInfoListener,
                public platform::ConsentFormListener,
                public platform::BannerListener,
                public platform::InterstitialListener,
                public platform::RewardedVideoListener {
public:
    // Engine hooks.
    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;

    // Navigation.
    void NotAd(platform::Object* scene);
    void LoadScene(platform::Object* scene);
    void Back();
    void showInterstitial();

    // Consent and ad start-up.
    void requestConsentInfoUpdate();
    void loadConsentForm();
    void showFormAsDialog();
    void showFormAsActivity();
    void initialize();
    void initWithConsent(bool isConsent);

    // Consent operations that only write to the debug log.
    void setCustomVendor();
    void shouldShowForm();
    void getConsentZone();
    void getConsentStatus();
    void isLoadedConsentForm();
    void printIABString();
    void printCurrentConsent();

    // Ad formats.
    void showRewardedVideo();
    void showBanner();
    void hideBanner();
    void showBannerView();
    void hideBannerView();
    void showBannerLeft();
    void showBannerRight();

    // Install and skin rewards.
    void LoadingFile();
    void loadFile();
    void BackSkin();
    void isSkinFalse();
    void Toast();

    // Reports of the ad SDK.
    void on_write_external_storage_response(int result) override;
    void on_access_coarse_location_response(int result) override;
    void on_consent_info_updated(platform::ConsentRecord consent) override;
    void on_failed_to_update_consent_info(std::optional<platform::ConsentError> error) override;
    void on_consent_form_loaded() override;
    void on_consent_form_error(const platform::ConsentError& error) override;
    void on_consent_form_opened() override;
    void on_consent_form_closed(platform::ConsentRecord consent) override;
    void on_banner_loaded(int height, bool is_precache) override;
    void on_banner_failed_to_load() override;
    void on_banner_shown() override;
    void on_banner_clicked() override;
    void on_banner_expired() override;
    void on_interstitial_loaded(bool is_precache) override;
    void on_interstitial_failed_to_load() override;
    void on_interstitial_show_failed() override;
    void on_interstitial_shown() override;
    void on_interstitial_closed() override;
    void on_interstitial_clicked() override;
    void on_interstitial_expired() override;
    void on_rewarded_video_loaded(bool is_precache) override;
    void on_rewarded_video_failed_to_load() override;
    void on_rewarded_video_show_failed() override;
    void on_rewarded_video_shown() override;
    void on_rewarded_video_closed(bool finished) override;
    void on_rewarded_video_finished(double amount, const std::string& name) override;
    void on_rewarded_video_expired() override;
    void on_rewarded_video_clicked() override;

    // Test vendor of the log-only consent operations.
    static constexpr const char* test_vendor_name = "ModShelf Test Vendor";
    static constexpr const char* test_vendor_bundle = "org.modshelf.testvendor";
    static constexpr const char* test_vendor_policy_url = "https://modshelf.example.org/vendor-policy.html";

private:
    std::shared_ptr<platform::ConsentForm> consentForm;
    platform::ConsentManager* consentManager = nullptr;
    bool isShouldSaveConsentForm = false;
    bool RequesT = false;
    bool ConFormLoaded = false;
    bool testReclama = false;
    bool sstart = false;

public:
    platform::ConsentRecord currentConsent;
    std::unique_ptr<SaveSkin> saveskin;
    platform::Image* loadingImage = nullptr;
    platform::Label* btnText = nullptr;
    platform::Button* btnInstall = nullptr;
    platform::Object* s1 = nullptr;
    platform::Object* s2 = nullptr;
    platform::Object* s3 = nullptr;
    platform::Object* s4 = nullptr;
    platform::Object* s5 = nullptr;
    platform::Object* s6 = nullptr;
    platform::Object* s7 = nullptr;
    platform::Object* s8 = nullptr;
    platform::Object* s9 = nullptr;
    platform::Object* s10 = nullptr;
    platform::Object* s11 = nullptr;
    platform::Object* s12 = nullptr;
    platform::Object* s13 = nullptr;
    platform::Object* s14 = nullptr;
    platform::Object* s15 = nullptr;
    platform::Object* s16 = nullptr;
    platform::Object* s17 = nullptr;
    platform::Object* s18 = nullptr;
    platform::Label* toast = nullptr;

    static std::string appKey;
    inline static bool ads = false;
    inline static bool interIsShow = false;
    inline static bool isDown = false;

private:
    inline static bool LoadA = false;
    // Whether a controller has started the ad SDK in this process: it outlives the scene.
    inline static bool ad_sdk_started = false;

    friend struct AdsDemoRegistration;

    // The eighteen slots in slot order.
    platform::Object* slot(int n) const;
    void hide_all_slots();
    // Return panel of Back for the selection's skin section, or none.
    platform::Object* back_panel() const;

    platform::Routine loadScene(platform::Object* sc);
    platform::Routine BackIenumerator();
    platform::Routine Splash1();
    platform::Routine Splash2();
    void start2scene();
    platform::Routine cacheInter();
    platform::Routine cacheRewa();

    platform::Routine load();
    platform::Routine e();
    // The toast after a reward: how the save went, once it has.
    platform::Routine e(std::shared_ptr<SaveOutcome> outcome);
    // Called by the rewarded-video-finished report before its log line.
    void grant_reward();
    void create_skin_saver();

    // The full configuration around the SDK start: the settings before it, the listeners after.
    void configure_before_start();
    void register_ad_listeners();
    // The reduced configuration, the SDK started with consent not given, then the no-form
    // routine: the road of every start-up that cannot use a consent form.
    void start_without_form();
};

}  // namespace app
