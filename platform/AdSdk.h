#pragma once

// The ad-mediation SDK and its consent manager, as the app uses them: the ad-type masks,
// placements, the consent value tables, the listener interfaces the SDK reports to, and the
// operations the app calls. Installed by the host (services/adsim/ is the simulator).
//
// Reports reach the listeners on the main thread only: a backend that produces them on a
// thread of its own hands them over through the main-thread queue, in order. A listener that
// is destroyed is forgotten by the installed SDK, so no report reaches it afterwards.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Ad types: bit masks passed as integers.
namespace ad_type {
inline constexpr int interstitial = 3;
inline constexpr int banner = 4;
inline constexpr int banner_bottom = 8;
inline constexpr int rewarded_video = 128;
inline constexpr int banner_left = 1024;
inline constexpr int banner_right = 2048;
}  // namespace ad_type

namespace placement {
inline constexpr const char* banner = "default";
inline constexpr const char* rewarded = "rewardPlacement";
}  // namespace placement

// Horizontal alignment of a banner view: centred.
inline constexpr int banner_view_centre = -2;

// Consent value tables, in numeric order from 0.
enum class ShouldShowForm { Unknown = 0, True = 1, False = 2 };
enum class ConsentZone { Unknown = 0, None = 1, GDPR = 2, CCPA = 3 };
enum class ConsentStatus { Unknown = 0, NonPersonalized = 1, PartlyPersonalized = 2, Personalized = 3 };
enum class HasConsent { Unknown = 0, True = 1, False = 2 };

// The names the app logs: "UNKNOWN", "TRUE", "GDPR", "PARTLY_PERSONALIZED", …
inline std::string_view name_of(ShouldShowForm v) {
    static constexpr std::string_view names[] = {"UNKNOWN", "TRUE", "FALSE"};
    return names[static_cast<int>(v)];
}
inline std::string_view name_of(ConsentZone v) {
    static constexpr std::string_view names[] = {"UNKNOWN", "NONE", "GDPR", "CCPA"};
    return names[static_cast<int>(v)];
}
inline std::string_view name_of(ConsentStatus v) {
    static constexpr std::string_view names[] = {"UNKNOWN", "NON_PERSONALIZED", "PARTLY_PERSONALIZED", "PERSONALIZED"};
    return names[static_cast<int>(v)];
}
inline std::string_view name_of(HasConsent v) {
    static constexpr std::string_view names[] = {"UNKNOWN", "TRUE", "FALSE"};
    return names[static_cast<int>(v)];
}

// A consent record of the consent manager.
class Consent {
public:
    virtual ~Consent() = default;
    virtual ConsentZone zone() const = 0;
    virtual ConsentStatus status() const = 0;
    virtual HasConsent has_consent_for_vendor(const std::string& bundle) const = 0;
    virtual std::string iab_consent_string() const = 0;
    // One-line text form of the whole record.
    virtual std::string to_text() const = 0;
};
using ConsentRecord = std::shared_ptr<const Consent>;

struct ConsentError {
    std::string reason;
    int code = 0;
};

// A custom vendor: built by the app, registered with the consent manager, found again by
// its bundle identifier.
struct Vendor {
    std::string name;
    std::string bundle;
    std::string policy_url;
    std::vector<int> purpose_ids;
    std::vector<int> feature_ids;
    std::vector<int> legitimate_interest_purpose_ids;
};

// Every listener derives from this, so that the SDK forgets a listener when it is destroyed.
class AdListener {
public:
    AdListener() = default;
    AdListener(const AdListener&) = delete;
    AdListener& operator=(const AdListener&) = delete;

protected:
    ~AdListener();
};

class PermissionListener : public AdListener {
public:
    // Result 0: granted; any other value: refused.
    virtual void on_write_external_storage_response(int result) = 0;
    virtual void on_access_coarse_location_response(int result) = 0;

protected:
    ~PermissionListener() = default;
};

class ConsentInfoListener : public AdListener {
public:
    virtual void on_consent_info_updated(ConsentRecord consent) = 0;
    // `error` is empty when the failure carries no error.
    virtual void on_failed_to_update_consent_info(std::optional<ConsentError> error) = 0;

protected:
    ~ConsentInfoListener() = default;
};

class ConsentFormListener : public AdListener {
public:
    virtual void on_consent_form_loaded() = 0;
    virtual void on_consent_form_error(const ConsentError& error) = 0;
    virtual void on_consent_form_opened() = 0;
    virtual void on_consent_form_closed(ConsentRecord consent) = 0;

protected:
    ~ConsentFormListener() = default;
};

class BannerListener : public AdListener {
public:
    virtual void on_banner_loaded(int height, bool is_precache) = 0;
    virtual void on_banner_failed_to_load() = 0;
    virtual void on_banner_shown() = 0;
    virtual void on_banner_clicked() = 0;
    virtual void on_banner_expired() = 0;

protected:
    ~BannerListener() = default;
};

class InterstitialListener : public AdListener {
public:
    virtual void on_interstitial_loaded(bool is_precache) = 0;
    virtual void on_interstitial_failed_to_load() = 0;
    virtual void on_interstitial_show_failed() = 0;
    virtual void on_interstitial_shown() = 0;
    virtual void on_interstitial_closed() = 0;
    virtual void on_interstitial_clicked() = 0;
    virtual void on_interstitial_expired() = 0;

protected:
    ~InterstitialListener() = default;
};

class RewardedVideoListener : public AdListener {
public:
    virtual void on_rewarded_video_loaded(bool is_precache) = 0;
    virtual void on_rewarded_video_failed_to_load() = 0;
    virtual void on_rewarded_video_show_failed() = 0;
    virtual void on_rewarded_video_shown() = 0;
    virtual void on_rewarded_video_closed(bool finished) = 0;
    virtual void on_rewarded_video_finished(double amount, const std::string& name) = 0;
    virtual void on_rewarded_video_expired() = 0;
    virtual void on_rewarded_video_clicked() = 0;

protected:
    ~RewardedVideoListener() = default;
};

class ConsentForm {
public:
    virtual ~ConsentForm() = default;
    virtual void load() = 0;
    virtual void show_as_dialog() = 0;
    virtual void show_as_activity() = 0;
    virtual bool is_loaded() const = 0;
};

class ConsentManager {
public:
    virtual ~ConsentManager() = default;
    // Later exactly one report to `listener`: updated or failed.
    virtual void request_consent_info_update(const std::string& app_key, ConsentInfoListener& listener) = 0;
    virtual ShouldShowForm should_show_consent_form() = 0;
    virtual ConsentZone consent_zone() = 0;
    virtual ConsentStatus consent_status() = 0;
    // The current record, or none.
    virtual ConsentRecord current_consent() = 0;
    virtual void register_custom_vendor(const Vendor& vendor) = 0;
    virtual std::optional<Vendor> find_custom_vendor(const std::string& bundle) = 0;
    // A form reporting to `listener`, or none when no form can be built.
    virtual std::shared_ptr<ConsentForm> build_consent_form(ConsentFormListener& listener) = 0;
};

class AdSdk {
public:
    virtual ~AdSdk() = default;

    virtual ConsentManager& consent_manager() = 0;
    virtual void request_permissions(PermissionListener& listener) = 0;

    // Configuration, before start.
    virtual void set_test_mode(bool on) = 0;
    virtual void disable_location_check() = 0;
    virtual void set_precache_reports_loaded(int ad_types, bool on) = 0;
    virtual void set_smart_banners(bool on) = 0;
    virtual void set_banner_animation(bool on) = 0;
    virtual void set_tablet_banners(bool on) = 0;
    virtual void set_banner_background(bool on) = 0;
    virtual void set_child_directed(bool on) = 0;
    virtual void set_mute_when_calls_muted(bool on) = 0;
    virtual void set_shared_instance(bool on) = 0;
    virtual void set_auto_cache(int ad_types, bool on) = 0;

    virtual void start(const std::string& app_key, int ad_types, bool consent_given) = 0;
    virtual void start(const std::string& app_key, int ad_types, const Consent& consent) = 0;

    virtual void set_banner_listener(BannerListener& listener) = 0;
    virtual void set_interstitial_listener(InterstitialListener& listener) = 0;
    virtual void set_rewarded_video_listener(RewardedVideoListener& listener) = 0;

    virtual void cache(int ad_types) = 0;
    virtual bool can_show(int ad_types) = 0;
    virtual bool can_show(int ad_types, const std::string& placement) = 0;
    virtual void show(int ad_types) = 0;
    virtual void show(int ad_types, const std::string& placement) = 0;
    virtual void hide(int ad_types) = 0;
    virtual void show_banner_view(int y, int alignment, const std::string& placement) = 0;
    virtual void hide_banner_view() = 0;
    virtual void destroy(int ad_types) = 0;

    // Drops every reference to `listener`; reports still on their way to it are discarded.
    // Called by the listener's destructor, on the main thread.
    virtual void forget_listener(const AdListener& listener) = 0;
};

namespace detail {
inline AdSdk*& installed_ad_sdk() {
    static AdSdk* sdk = nullptr;
    return sdk;
}
}  // namespace detail

inline AdSdk& ad_sdk() {
    AdSdk* sdk = detail::installed_ad_sdk();
    if (!sdk) throw std::logic_error("no ad SDK is installed: the host must install one before scene 2 starts");
    return *sdk;
}

// The host installs its SDK (null uninstalls it).
inline void install_ad_sdk(AdSdk* sdk) { detail::installed_ad_sdk() = sdk; }

inline AdListener::~AdListener() {
    if (AdSdk* sdk = detail::installed_ad_sdk()) sdk->forget_listener(*this);
}

}  // namespace platform
