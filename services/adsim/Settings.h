#pragma once

// What the ad SDK simulator does: fill and readiness per ad format, what the user does with
// shown ads and with the consent form, the consent manager's answers, and its delays (game
// seconds). Hosts build it from command-line flags; session scripts change it with `ads …`.

#include <array>
#include <map>
#include <optional>
#include <string>

#include "platform/AdSdk.h"

namespace services::adsim {

enum class Format { Interstitial = 0, Banner = 1, Rewarded = 2 };
inline constexpr int format_count = 3;

// What the simulated user does with a shown ad: watch a rewarded video to its end, close it
// early, or nothing until the host (a person) acts.
enum class UserChoice { Finish, Skip, Manual };

struct Delays {
    double consent = 0.5;       // consent request -> its report
    double load = 1.0;          // cache request -> loaded / failed to load
    double form = 0.5;          // form load -> loaded / error
    double form_view = 2.0;     // form shown -> the user closes it (not with a manual user)
    double interstitial = 3.0;  // interstitial shown -> the user closes it
    double video = 15.0;        // rewarded video length (watched to the end)
    double skip = 5.0;          // rewarded video shown -> the user closes it early
};

struct Settings {
    // Off: nothing is reported on its own; can-show answers `ready`.
    bool automatic = true;
    std::array<bool, format_count> fill{true, true, true};
    std::array<bool, format_count> ready{false, false, false};
    // Loads fill the cache with precache ads: reported as loaded only where the app asked for
    // precache ads to be reported, and then marked as precache.
    bool precache = false;
    UserChoice user = UserChoice::Finish;

    platform::ShouldShowForm should_show = platform::ShouldShowForm::False;
    platform::ConsentZone zone = platform::ConsentZone::None;
    platform::ConsentStatus status = platform::ConsentStatus::Personalized;
    std::string iab_string = "CQmodshelfAAAAAAAAAAAAAAAAAAAAAA.YAAAAAAAAAAA";
    std::map<std::string, platform::HasConsent> vendor_consent;  // by bundle; UNKNOWN otherwise

    // The consent request fails, with this error (none: a failure that carries no error).
    bool consent_fails = false;
    std::optional<platform::ConsentError> consent_error;

    bool form_available = true;             // false: no form can be built
    std::optional<std::string> form_error;  // loading the form reports this error
    platform::ConsentStatus form_choice = platform::ConsentStatus::Personalized;

    int storage_permission = 0;  // 0 granted, other values refused
    int location_permission = 0;

    double reward_amount = 5;
    std::string reward_name = "coins";
    int banner_height = 50;

    Delays delays;
};

}  // namespace services::adsim
