#pragma once

// Command-line flags of the ad SDK simulator, for any host. Their table is what they are parsed
// by and what the host's --help and the man page list.

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/adsim/Settings.h"

namespace services::adsim {

struct FlagInfo {
    std::string_view name;
    std::string_view arg;      // what the value looks like, as --help shows it
    std::string_view expects;  // the same in full, for the message about a bad value
    std::string_view help;     // what it sets, with its default
};

// Every flag, in the order they are listed.
std::span<const FlagInfo> flag_table();
// What the words in capitals of the flags' values stand for.
inline constexpr std::string_view flag_value_names =
    "TYPE is 3 or interstitial, 4, 8, 1024, 2048 or banner, 128 or rewarded. STATUS is UNKNOWN, NON_PERSONALIZED, "
    "PARTLY_PERSONALIZED or PERSONALIZED; ZONE is UNKNOWN, NONE, GDPR or CCPA.";

// Whether `arg` (the flag's name, with or without "=value") is one of the simulator's flags.
bool is_ads_flag(std::string_view arg);
// Every flag name, for suggestions on a mistyped one.
std::vector<std::string> ads_flag_names();

// Settings from (flag, value) pairs, applied in order over the defaults. Throws
// std::invalid_argument naming the flag, what it expects and what it got.
Settings parse_ads_flags(const std::vector<std::pair<std::string, std::string>>& flags);

}  // namespace services::adsim
