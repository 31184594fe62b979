#pragma once

// Command-line flags of the ad SDK simulator, for any host:
//   --ads-auto on|off             --ads-fill TYPE=on|off        --ads-ready TYPE=yes|no
//   --ads-precache on|off
//   --ads-user finish|skip|manual --ads-consent TRUE|FALSE|UNKNOWN
//   --ads-consent-fail CODE:REASON|bare                          --ads-form ok|none|error:REASON
//   --ads-form-choice STATUS      --ads-zone ZONE  --ads-status STATUS  --ads-iab STRING
//   --ads-permission storage|location=RESULT   --ads-reward AMOUNT:NAME   --ads-delay NAME=SECONDS

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/adsim/Settings.h"

namespace services::adsim {

// Whether `arg` (the flag's name, with or without "=value") is one of the simulator's flags.
bool is_ads_flag(std::string_view arg);
// Every flag name, for suggestions on a mistyped one.
std::vector<std::string> ads_flag_names();

// Settings from (flag, value) pairs, applied in order over the defaults. Throws
// std::invalid_argument naming the flag, what it expects and what it got.
Settings parse_ads_flags(const std::vector<std::pair<std::string, std::string>>& flags);

}  // namespace services::adsim
