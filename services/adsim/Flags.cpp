/*
 * Turns the simulator's command-line flags into Settings. parse_ads_flags starts from the defaults
 * and takes the pairs in order: it looks each name up in the table, then has apply convert the
 * value and set the field, so a later flag overrides an earlier one for the same field. The
 * parsers' errors are caught there and replaced by one built from the table's expects text. Table
 * and apply go together: a flag needs a row to be accepted and a branch to have an effect.
 */
#include "services/adsim/Flags.h"

#include <stdexcept>

#include "services/adsim/Parse.h"

namespace services::adsim {

namespace {

constexpr FlagInfo known_flags[] = {
    {"--ads-auto", "on|off", "on|off",
     "the simulator's own ad life (default on): consent answered, loads done, shown ads closed, each after its "
     "delay; off, only the reports a session injects reach the app"},
    {"--ads-fill", "TYPE=on|off", "TYPE=on|off", "loads of TYPE succeed or fail (default on)"},
    {"--ads-ready", "TYPE=yes|no", "TYPE=yes|no", "what can-show answers for TYPE while auto is off (default no)"},
    {"--ads-precache", "on|off", "on|off",
     "loads bring precache ads: reported as loaded (marked precache) only for the types the app asked for, cached "
     "all the same (default off)"},
    {"--ads-user", "finish|skip|manual", "finish|skip|manual",
     "the user watches rewarded videos to the end, closes them early, or acts only through the window (default "
     "finish; the desktop window's is manual, a person is at it)"},
    {"--ads-consent", "TRUE|FALSE|UNKNOWN", "TRUE|FALSE|UNKNOWN",
     "whether the consent form should be shown (default FALSE)"},
    {"--ads-consent-fail", "CODE:REASON|bare", "CODE:REASON or bare",
     "the consent request fails with that error code and reason, or with no error (bare)"},
    {"--ads-form", "ok|none|error:REASON", "ok|none|error:REASON",
     "a consent form can be built (default), none can, or loading it fails with REASON"},
    {"--ads-form-choice", "STATUS", "UNKNOWN|NON_PERSONALIZED|PARTLY_PERSONALIZED|PERSONALIZED",
     "the status the user chooses in the form (default PERSONALIZED)"},
    {"--ads-zone", "ZONE", "UNKNOWN|NONE|GDPR|CCPA", "the consent manager's zone (default NONE)"},
    {"--ads-status", "STATUS", "UNKNOWN|NON_PERSONALIZED|PARTLY_PERSONALIZED|PERSONALIZED",
     "the consent manager's consent status (default PERSONALIZED)"},
    {"--ads-iab", "STRING", "an IAB consent string", "the consent manager's IAB consent string"},
    {"--ads-permission", "storage|location=RESULT", "storage|location=RESULT",
     "the answer to that permission request: 0 granted (the default), any other number refused"},
    {"--ads-reward", "AMOUNT:NAME", "AMOUNT:NAME", "the reward of a finished video (default 5:coins)"},
    {"--ads-delay", "NAME=SECONDS", "NAME=SECONDS (consent, load, form, form-view, interstitial, video, skip)",
     "game seconds, 0 to 86400, before the consent answer (consent, default 0.5), a load's report (load, 1), the "
     "form's load (form, 0.5), the user's answer to the form (form-view, 2), closing an interstitial "
     "(interstitial, 3), the end of a video (video, 15) and closing a video early (skip, 5)"},
};

// Without a "=" find gives npos and substr keeps the whole argument, so "--ads-auto" and
// "--ads-auto=off" both yield "--ads-auto".
std::string_view flag_name(std::string_view arg) { return arg.substr(0, arg.find('=')); }

const FlagInfo* find_flag(std::string_view name) {
    for (const auto& f : known_flags)
        if (f.name == name) return &f;
    return nullptr;
}

// "KEY=VALUE" or "KEY:VALUE" split at the first separator.
std::pair<std::string_view, std::string_view> split(std::string_view value, char separator) {
    // Only the first separator counts, so a reason may contain more of them: "3:host: down" splits
    // into "3" and "host: down".
    const auto at = value.find(separator);
    if (at == std::string_view::npos) throw std::invalid_argument("missing separator");
    return {value.substr(0, at), value.substr(at + 1)};
}

// The name must be in its full "--" form and already found in the table; a name that matches no
// branch changes nothing.
void apply(Settings& s, std::string_view name, std::string_view value) {
    if (name == "--ads-auto") {
        s.automatic = parse_switch(value, "on", "off");
    } else if (name == "--ads-fill") {
        auto [type, state] = split(value, '=');
        // "banner=off" clears the Banner entry; "4" or "2048" as TYPE reach the same entry, since
        // parse_format folds the banner types into one.
        s.fill[int(parse_format(type))] = parse_switch(state, "on", "off");
    } else if (name == "--ads-ready") {
        auto [type, state] = split(value, '=');
        s.ready[int(parse_format(type))] = parse_switch(state, "yes", "no");
    } else if (name == "--ads-precache") {
        s.precache = parse_switch(value, "on", "off");
    } else if (name == "--ads-user") {
        s.user = parse_user(value);
    } else if (name == "--ads-consent") {
        s.should_show = parse_should_show(value);
    } else if (name == "--ads-consent-fail") {
        // Giving the flag at all turns the failure on, and no value turns it off; "bare" drops the
        // error details an earlier flag left.
        s.consent_fails = true;
        if (value == "bare") {
            s.consent_error.reset();
        } else {
            auto [code, reason] = split(value, ':');
            s.consent_error = platform::ConsentError{std::string(reason), parse_int(code, "an error code")};
        }
    } else if (name == "--ads-form") {
        if (value.starts_with("error:")) {
            // A form that fails to load must still be buildable, or its load would never be
            // reached.
            s.form_available = true;
            s.form_error = std::string(value.substr(6));
        } else {
            s.form_available = parse_switch(value, "ok", "none");
            // "ok" or "none" after an earlier "error:REASON" cancels the load failure.
            s.form_error.reset();
        }
    } else if (name == "--ads-form-choice") {
        s.form_choice = parse_status(value);
    } else if (name == "--ads-zone") {
        s.zone = parse_zone(value);
    } else if (name == "--ads-status") {
        s.status = parse_status(value);
    } else if (name == "--ads-iab") {
        s.iab_string = std::string(value);
    } else if (name == "--ads-permission") {
        auto [which, result] = split(value, '=');
        const int r = parse_int(result, "a permission result");
        // parse_switch serves as a two-way choice here: true means storage, false location.
        if (parse_switch(which, "storage", "location"))
            s.storage_permission = r;
        else
            s.location_permission = r;
    } else if (name == "--ads-reward") {
        auto [amount, reward] = split(value, ':');
        s.reward_amount = parse_number(amount, "a reward amount");
        s.reward_name = std::string(reward);
    } else if (name == "--ads-delay") {
        auto [which, seconds] = split(value, '=');
        // "load=2.5" sets s.delays.load to 2.5 through the reference delay_named returns; a bad
        // name or number throws before anything is assigned.
        delay_named(s.delays, which) = parse_seconds(seconds, "seconds");
    }
}

}  // namespace

std::span<const FlagInfo> flag_table() { return known_flags; }

bool is_ads_flag(std::string_view arg) { return find_flag(flag_name(arg)) != nullptr; }

std::vector<std::string> ads_flag_names() {
    std::vector<std::string> names;
    for (const auto& f : known_flags) names.emplace_back(f.name);
    return names;
}

Settings parse_ads_flags(const std::vector<std::pair<std::string, std::string>>& flags) {
    Settings settings;
    for (const auto& [flag, value] : flags) {
        // The name is accepted with or without its dashes: "ads-zone" becomes "--ads-zone".
        const std::string name(flag.starts_with("--") ? flag : "--" + flag);
        const FlagInfo* info = find_flag(name);
        if (!info) throw std::invalid_argument("unknown ad simulator flag " + name);
        try {
            apply(settings, name, value);
        } catch (const std::invalid_argument&) {
            throw std::invalid_argument(name + " expects " + std::string(info->expects) + ", got \"" + value + "\"");
        }
    }
    return settings;
}

}  // namespace services::adsim
