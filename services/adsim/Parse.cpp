/*
 * Turns single words into enum values, numbers and references to delay fields, for flags and
 * session controls alike. A word must match in full and in exact case; on a mismatch the parser
 * ends in expected, which throws with the wanted form and the word received. formats_of goes from
 * an ad-type mask to bits indexed by Format.
 */
#include "services/adsim/Parse.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace services::adsim {

namespace {
[[noreturn]] void expected(std::string_view what, std::string_view got) {
    throw std::invalid_argument("expected " + std::string(what) + ", got \"" + std::string(got) + "\"");
}
}  // namespace

Format parse_format(std::string_view w) {
    if (w == "3" || w == "interstitial") return Format::Interstitial;
    if (w == "4" || w == "8" || w == "1024" || w == "2048" || w == "banner") return Format::Banner;
    if (w == "128" || w == "rewarded") return Format::Rewarded;
    expected("an ad type (3|interstitial, 4|8|1024|2048|banner, 128|rewarded)", w);
}

bool parse_switch(std::string_view w, std::string_view on, std::string_view off) {
    if (w == on) return true;
    if (w == off) return false;
    expected(std::string(on) + "|" + std::string(off), w);
}

UserChoice parse_user(std::string_view w) {
    if (w == "finish") return UserChoice::Finish;
    if (w == "skip") return UserChoice::Skip;
    if (w == "manual") return UserChoice::Manual;
    expected("finish|skip|manual", w);
}

platform::ShouldShowForm parse_should_show(std::string_view w) {
    for (int v = 0; v <= 2; ++v)
        if (w == platform::name_of(platform::ShouldShowForm(v))) return platform::ShouldShowForm(v);
    expected("TRUE|FALSE|UNKNOWN", w);
}

platform::ConsentZone parse_zone(std::string_view w) {
    // Matched against name_of, the same names ConsentRecord::to_text writes, for the values 0 to
    // 3; an enum value above 3 is not found until the bound is raised.
    for (int v = 0; v <= 3; ++v)
        if (w == platform::name_of(platform::ConsentZone(v))) return platform::ConsentZone(v);
    expected("UNKNOWN|NONE|GDPR|CCPA", w);
}

platform::ConsentStatus parse_status(std::string_view w) {
    for (int v = 0; v <= 3; ++v)
        if (w == platform::name_of(platform::ConsentStatus(v))) return platform::ConsentStatus(v);
    expected("UNKNOWN|NON_PERSONALIZED|PARTLY_PERSONALIZED|PERSONALIZED", w);
}

platform::HasConsent parse_has_consent(std::string_view w) {
    for (int v = 0; v <= 2; ++v)
        if (w == platform::name_of(platform::HasConsent(v))) return platform::HasConsent(v);
    expected("UNKNOWN|TRUE|FALSE", w);
}

int parse_int(std::string_view w, std::string_view what) {
    int value = 0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
    // The whole word has to be used up: "12x" stops at x and is refused, as is a number too large
    // for int. A minus sign is accepted, a plus sign or leading space is not.
    if (w.empty() || ec != std::errc() || end != w.data() + w.size()) expected(what, w);
    return value;
}

double parse_number(std::string_view w, std::string_view what) {
    double value = 0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
    // from_chars also reads "inf" and "nan", which isfinite turns away.
    if (w.empty() || ec != std::errc() || end != w.data() + w.size() || !std::isfinite(value)) expected(what, w);
    return value;
}

double parse_seconds(std::string_view w, std::string_view what) {
    const double value = parse_number(w, what);
    if (value < 0 || value > max_delay_seconds) expected(what, w);
    return value;
}

double& delay_named(Delays& d, std::string_view name) {
    if (name == "consent") return d.consent;
    if (name == "load") return d.load;
    if (name == "form") return d.form;
    if (name == "form-view") return d.form_view;
    if (name == "interstitial") return d.interstitial;
    if (name == "video") return d.video;
    if (name == "skip") return d.skip;
    expected("a delay name (consent|load|form|form-view|interstitial|video|skip)", name);
}

int formats_of(int ad_types) {
    int formats = 0;
    if (ad_types & platform::ad_type::interstitial) formats |= 1 << int(Format::Interstitial);
    // Any one of the four banner types sets the single Banner bit, so a mask with banner_left and
    // banner_right gives the same result as banner_left alone.
    if (ad_types & (platform::ad_type::banner | platform::ad_type::banner_bottom | platform::ad_type::banner_left |
                    platform::ad_type::banner_right))
        formats |= 1 << int(Format::Banner);
    if (ad_types & platform::ad_type::rewarded_video) formats |= 1 << int(Format::Rewarded);
    return formats;
}

}  // namespace services::adsim
