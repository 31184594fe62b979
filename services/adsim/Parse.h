#pragma once

// Words of the simulator's settings, shared by its command-line flags and session controls.
// Each parser throws std::invalid_argument saying what it expected and what it got.

#include <string>
#include <string_view>

#include "platform/AdSdk.h"
#include "services/adsim/Settings.h"

namespace services::adsim {

// "3"/"interstitial", "4"/"8"/"1024"/"2048"/"banner", "128"/"rewarded".
Format parse_format(std::string_view word);
bool parse_switch(std::string_view word, std::string_view on, std::string_view off);
UserChoice parse_user(std::string_view word);
platform::ShouldShowForm parse_should_show(std::string_view word);
platform::ConsentZone parse_zone(std::string_view word);
platform::ConsentStatus parse_status(std::string_view word);
platform::HasConsent parse_has_consent(std::string_view word);
int parse_int(std::string_view word, std::string_view what);
// Seconds from 0 to max_delay_seconds: a day, longer than any simulated wait needs.
constexpr double max_delay_seconds = 86'400;
double parse_seconds(std::string_view word, std::string_view what);
double parse_number(std::string_view word, std::string_view what);
// "consent", "load", "form", "form-view", "interstitial", "video", "skip".
double& delay_named(Delays& delays, std::string_view name);

// The formats an ad-type mask covers, as bits (1 << Format).
int formats_of(int ad_types);

}  // namespace services::adsim
