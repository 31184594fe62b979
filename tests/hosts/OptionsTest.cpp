// The command line every host shares: what is accepted, and what a mistake is told.

#include <gtest/gtest.h>

#include "hosts/common/FlagSuggestion.h"
#include "hosts/common/Options.h"

namespace {

using Args = std::vector<std::string>;

// Returns the message of the usage error. A command line that is accepted gives a fixed text
// instead, so a case expecting an error fails on the comparison and shows what happened.
std::string error_of(const Args& args) {
    try {
        hosts::common::parse_options(args);
    } catch (const hosts::common::UsageError& e) {
        return e.what();
    }
    return "(accepted)";
}

TEST(Options, MistakesSayWhatWasMeant) {
    struct Case {
        Args args;
        // The beginning of the message, not all of it, so long lists at the end can be left out of
        // the table.
        std::string error;
    };
    // A value after an equals sign is cut off before the flag is looked up, so --galery=/tmp/g is
    // reported as --galery. A flag in the place of a value is not taken as one, so --data --trace
    // lacks its folder, yet -1 after --monkey is taken as the value and refused for its range.
    // Language names are matched with their case: arabic is refused, with Arabic suggested.
    const Case cases[] = {
        {{"--headles"}, "unknown flag '--headles'; did you mean --headless?"},
        {{"--Headless"}, "unknown flag '--Headless'; did you mean --headless?"},
        {{"-headless"}, "unknown flag '-headless'; did you mean --headless?"},
        {{"--scirpt", "a.session"}, "unknown flag '--scirpt'; did you mean --script?"},
        {{"--head"}, "unknown flag '--head'; did you mean --headless?"},
        {{"--galery=/tmp/g"}, "unknown flag '--galery'; did you mean --gallery?"},
        {{"--ads-fil", "3=on"}, "unknown flag '--ads-fil'; did you mean --ads-fill?"},
        {{"--window-sise", "540x960"}, "unknown flag '--window-sise'; did you mean --window-size?"},
        {{"--frobnicate"}, "unknown flag '--frobnicate'; see modshelf --help"},
        {{"--x"}, "unknown flag '--x'; see modshelf --help"},
        {{"play"}, "unexpected argument 'play': flags start with --; see modshelf --help"},
        {{"--ads-fill", "3"}, "--ads-fill expects TYPE=on|off, got \"3\""},
        {{"--ads-user=later"}, "--ads-user expects finish|skip|manual, got \"later\""},
        {{"--data"}, "--data expects a folder"},
        {{"--data", "--trace"}, "--data expects a folder"},
        {{"--trace=yes"}, "--trace takes no value"},
        {{"--language", "Klingon"}, "--language expects a language name; got 'Klingon'. The app has texts in "},
        {{"--language=arabic"}, "--language expects a language name; got 'arabic' (did you mean Arabic?)."},
        {{"--java", "jni"}, "--java expects emulation or jvm; got 'jni'"},
        {{"--headless"}, "--headless expects --script FILE (or - for standard input)"},
        {{"--script", "a.session"}, "--script runs only with --headless"},
        {{"--monkey", "7"}, "--monkey runs only with --headless"},
        {{"--headless", "--monkey", "-1"}, "--monkey expects a seed from 0 to 9223372036854775807; got '-1'"},
        {{"--headless", "--monkey", "x"}, "--monkey expects a seed from 0 to "},
        {{"--headless", "--monkey", "7", "--script", "a.session"},
         "--monkey writes its own session; it takes no --script"},
        {{"--headless", "--monkey", "7", "--data", "/d"}, "--monkey makes fresh data and gallery folders"},
        {{"--headless", "--monkey", "7", "--trace"}, "--monkey prints a report of its own"},
        {{"--headless", "--monkey", "7", "--monkey-actions", "0"},
         "--monkey-actions expects a number from 1 to 100000000; got '0'"},
        {{"--headless", "--script", "a", "--monkey-actions", "5"}, "--monkey-actions goes with --monkey SEED"},
        {{"--headless", "--monkey", "7", "--monkey-screenshots", "always"},
         "--monkey-screenshots expects sometimes or every-settle; got 'always'"},
        {{"--headless", "--script", "a", "--monkey-screenshots", "every-settle"},
         "--monkey-screenshots goes with --monkey SEED"},
    };
    for (const auto& c : cases) {
        const std::string error = error_of(c.args);
        // Cutting the message to the expected length compares beginnings. A message shorter than
        // expected is compared whole and so fails.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.args[0];
    }
}

// The five languages with texts come first; every other name the engine knows is accepted, and
// the message says that those show the English texts.
TEST(Options, AnUnknownLanguageListsTheLanguagesWithTextsFirst) {
    const std::string error = error_of({"--language", "Klingon"});
    const std::string with_texts = "The app has texts in English, Russian, Spanish, Portuguese and Arabic; ";
    const std::string others = "these other names are known and fall back to English: ";
    // The two parts are searched for joined, so nothing may stand between them. The test stops
    // here on failure because the list below is cut out from where the second part was found.
    ASSERT_NE(error.find(with_texts + others), std::string::npos) << error;
    // Only the text after the introduction is kept, so that the five names in the first sentence
    // don't count as listed among the others.
    const std::string listed = error.substr(error.find(others) + others.size());
    for (const char* name : {"Afrikaans", "French", "German", "Ukrainian", "ChineseTraditional"}) {
        EXPECT_NE(listed.find(name), std::string::npos) << name << " in " << listed;
        // A refused name would throw UsageError out of the test; an accepted one must also leave a
        // language set.
        EXPECT_TRUE(hosts::common::parse_options({"--language", name}).language) << name;
    }
    for (const char* name : {"English", "Russian", "Spanish", "Portuguese", "Arabic"})
        EXPECT_EQ(listed.find(name), std::string::npos) << name << " in " << listed;
    // Zulu is close to no known name, so the message must not offer one.
    EXPECT_EQ(error_of({"--language", "Zulu"}).find("did you mean"), std::string::npos);
}

TEST(Options, TheMonkeyTakesASeedAndALength) {
    const hosts::common::Options o =
        hosts::common::parse_options({"--headless", "--monkey=18446744", "--monkey-actions", "300"});
    // The seed is read from the --monkey=SEED form here and from a separate argument in the calls
    // below; both must work.
    EXPECT_EQ(o.monkey_seed, 18446744u);
    EXPECT_EQ(o.monkey_actions, 300);
    // Seed 0 is a valid seed and not a sign that none was given. Without --monkey-actions the walk
    // gets 2000 actions.
    EXPECT_EQ(hosts::common::parse_options({"--headless", "--monkey", "0"}).monkey_actions, 2000);
    EXPECT_FALSE(hosts::common::parse_options({"--headless", "--monkey", "0"}).monkey_every_settle);
    EXPECT_TRUE(hosts::common::parse_options({"--headless", "--monkey", "0", "--monkey-screenshots", "every-settle"})
                    .monkey_every_settle);
}

// Only the first equals sign separates flag and value: --ads-fill=3=off becomes the flag
// --ads-fill with the value 3=off.
TEST(Options, ValuesMayFollowAnEqualsSign) {
    const hosts::common::Options o = hosts::common::parse_options(
        {"--headless", "--script=-", "--data=/d", "--ads-fill=3=off", "--window-size=540x960", "--language=Arabic"});
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.data_dir, "/d");
    // The ads and window flags are kept as pairs of flag and text. The size check stops the test
    // before an element that isn't there is read.
    ASSERT_EQ(o.ads_flags.size(), 1u);
    EXPECT_EQ(o.ads_flags[0], (std::pair<std::string, std::string>{"--ads-fill", "3=off"}));
    // The window size is still the text as typed at this point, not two numbers.
    ASSERT_EQ(o.desktop_flags.size(), 1u);
    EXPECT_EQ(o.desktop_flags[0].second, "540x960");
    EXPECT_EQ(o.language, platform::SystemLanguage::Arabic);
}

// --help and --version answer even beside flags that would not run on their own.
TEST(Options, HelpAndVersionNeedNothingElse) {
    // Plain --headless is refused for lack of a script, so this passes only if help is honoured
    // before that check.
    EXPECT_TRUE(hosts::common::parse_options({"--headless", "--help"}).help);
    EXPECT_TRUE(hosts::common::parse_options({"-h"}).help);
    EXPECT_TRUE(hosts::common::parse_options({"--version"}).version);
}

TEST(FlagSuggestion, OnlyCloseNamesAreSuggested) {
    // A short list of its own keeps these cases independent of the flags the hosts really have.
    const std::vector<std::string> known = {"--headless", "--help", "--script", "--trace", "--ads-fill", "--ads-form"};
    struct Case {
        std::string typed;
        std::optional<std::string> expected;
    };
    // One missing letter, two swapped ones and a difference in case are close enough. A beginning
    // is completed only when a single flag starts with it: --ads-fo leads to --ads-form, while
    // --ads-f also fits --ads-fill and gives nothing.
    const Case cases[] = {
        {"--headless", "--headless"}, {"--hedless", "--headless"}, {"--haedless", "--headless"},  // two letters swapped
        {"--hepl", "--help"},         {"--TRACE", "--trace"},      {"--ads-fo", "--ads-form"},
        {"--ads-f", std::nullopt},  // the beginning of two flags
        {"--verbose", std::nullopt},  {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(hosts::common::nearest_flag(c.typed, known), c.expected) << c.typed;
}

}  // namespace
