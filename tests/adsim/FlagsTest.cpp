/*
 * Checks how command-line flags become simulator settings, without making a simulator. One
 * function tells by name whether a flag belongs to the ad simulator; the other turns a list of
 * name and value pairs into a Settings object. A pair it cannot use makes it throw
 * std::invalid_argument, whose text is compared word for word.
 */
#include <gtest/gtest.h>

#include "services/adsim/Flags.h"

namespace {

TEST(AdsFlags, AreRecognisedByName) {
    // A flag counts with or without its value attached, as "--ads-auto=off" shows.
    for (const char* yes : {"--ads-fill", "--ads-auto=off", "--ads-consent", "--ads-delay", "--ads-user"})
        EXPECT_TRUE(services::adsim::is_ads_flag(yes)) << yes;
    // The prefix alone, a missing dash and an unknown name after the right prefix are all refused.
    for (const char* no : {"--ads", "--adsfill", "--data", "--ads-unknown", "ads-fill"})
        EXPECT_FALSE(services::adsim::is_ads_flag(no)) << no;
}

TEST(AdsFlags, ApplyInOrderOverTheDefaults) {
    // Flags are applied from first to last, so a later one wins: interstitials go off with "3=off"
    // and on again with "3=on", while "rewarded=off" stands.
    const auto s = services::adsim::parse_ads_flags({{"--ads-fill", "3=off"},
                                                     {"--ads-fill", "rewarded=off"},
                                                     {"--ads-fill", "3=on"},
                                                     {"--ads-user", "manual"},
                                                     {"--ads-consent", "UNKNOWN"},
                                                     {"--ads-consent-fail", "1:bridge broke: twice"},
                                                     {"--ads-form", "error:timeout"},
                                                     {"ads-delay", "load=2.5"},
                                                     {"--ads-permission", "location=-1"},
                                                     {"--ads-reward", "7:stars"}});
    EXPECT_TRUE(s.fill[int(services::adsim::Format::Interstitial)]);
    EXPECT_FALSE(s.fill[int(services::adsim::Format::Rewarded)]);
    EXPECT_EQ(s.user, services::adsim::UserChoice::Manual);
    EXPECT_EQ(s.should_show, platform::ShouldShowForm::Unknown);
    ASSERT_TRUE(s.consent_fails && s.consent_error);
    EXPECT_EQ(s.consent_error->code, 1);
    // Only the first colon separates code and reason; the second one stays in the text.
    EXPECT_EQ(s.consent_error->reason, "bridge broke: twice");
    EXPECT_EQ(s.form_error, "timeout");
    EXPECT_EQ(s.delays.load, 2.5);
    EXPECT_EQ(s.location_permission, -1);
    // No flag touches the storage permission, so it keeps its default, as does the automatic
    // setting below.
    EXPECT_EQ(s.storage_permission, 0);
    EXPECT_EQ(s.reward_amount, 7);
    EXPECT_EQ(s.reward_name, "stars");
    EXPECT_TRUE(s.automatic);
}

TEST(AdsFlags, BadValuesSayWhatWasExpected) {
    // Each entry pairs a flag and its value with the message expected. "7=on" has the right form
    // but names no ad type, "true" fails because case matters, and both -3 and 1e10 are numbers
    // outside the accepted delays.
    const std::vector<std::pair<std::pair<std::string, std::string>, std::string>> cases = {
        {{"--ads-fill", "3"}, "--ads-fill expects TYPE=on|off, got \"3\""},
        {{"--ads-fill", "7=on"}, "--ads-fill expects TYPE=on|off, got \"7=on\""},
        {{"--ads-auto", "maybe"}, "--ads-auto expects on|off, got \"maybe\""},
        {{"--ads-consent", "true"}, "--ads-consent expects TRUE|FALSE|UNKNOWN, got \"true\""},
        {{"--ads-delay", "load=-3"},
         "--ads-delay expects NAME=SECONDS (consent, load, form, form-view, interstitial, video, skip), got "
         "\"load=-3\""},
        {{"--ads-delay", "video=1e10"},
         "--ads-delay expects NAME=SECONDS (consent, load, form, form-view, interstitial, video, skip), got "
         "\"video=1e10\""},
        {{"--ads-consent-fail", "x:reason"}, "--ads-consent-fail expects CODE:REASON or bare, got \"x:reason\""},
        {{"--ads-volume", "11"}, "unknown ad simulator flag --ads-volume"},
    };
    for (const auto& [flag, message] : cases) {
        try {
            services::adsim::parse_ads_flags({flag});
            // Reached only when nothing was thrown. It records a failure without leaving the loop,
            // so the remaining cases still run.
            ADD_FAILURE() << flag.first << " " << flag.second << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

}  // namespace
