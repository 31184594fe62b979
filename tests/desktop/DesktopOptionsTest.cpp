// The desktop host's own flags and its reading of the system language.

#include <gtest/gtest.h>

#include <cstdlib>

#include "hosts/common/FlagTable.h"
#include "hosts/desktop/DesktopOptions.h"
#include "hosts/desktop/DisplayCheck.h"

using namespace hosts::desktop;

namespace {

// Exercises how the desktop host turns flags, locale variables and display variables into
// settings. Most flag cases put name and value pairs directly into the common options and hand
// them to desktop_options, which skips the shared command-line parser; the loop over the flag
// table goes through both readers. Refused values arrive as UsageError, and the tests judge its
// text. The language cases change the environment of the process, while the display cases pass the
// variables' values as arguments and leave it alone.
DesktopOptions parse(std::vector<std::pair<std::string, std::string>> flags) {
    hosts::common::Options common;
    common.desktop_flags = std::move(flags);
    return desktop_options(common);
}

}  // namespace

TEST(DesktopOptions, ReadsEveryFlag) {
    // A repeated flag adds an entry instead of replacing the earlier one, and the entries keep the
    // order given: the point tap is taps[0], the path tap taps[1].
    DesktopOptions o = parse({{"--font-dir", "/fonts"},
                              {"--window-size", "540x960"},
                              {"--inject-tap", "540,300@27.5"},
                              {"--inject-tap", "/Main/Panels/s2/List/Mod1@3"},
                              {"--inject-minimise", "10@2.5"},
                              {"--inject-minimise", "0@40"},
                              {"--quit-after", "31"},
                              {"--quit-after-frames", "5"},
                              {"--redraw", "always"},
                              {"--window-shot", "w.png"},
                              {"--quit-report", "/Main/Panels/s2,/Main/Panels/s3"}});
    EXPECT_EQ(o.font_dir, "/fonts");
    EXPECT_EQ(o.window_width, 540);
    EXPECT_EQ(o.window_height, 960);
    ASSERT_EQ(o.taps.size(), 2u);
    // Asserted, not just expected, because the next lines dereference the point.
    ASSERT_TRUE(o.taps[0].point);
    EXPECT_FLOAT_EQ(o.taps[0].point->first, 540);
    EXPECT_FLOAT_EQ(o.taps[0].point->second, 300);
    EXPECT_DOUBLE_EQ(o.taps[0].at, 27.5);
    EXPECT_EQ(o.taps[1].object_path, "/Main/Panels/s2/List/Mod1");
    EXPECT_FALSE(o.taps[1].point);
    ASSERT_EQ(o.minimise.size(), 2u);
    EXPECT_DOUBLE_EQ(o.minimise[0].at, 2.5);
    EXPECT_DOUBLE_EQ(o.minimise[0].seconds, 10);
    EXPECT_DOUBLE_EQ(o.minimise[1].at, 40);
    EXPECT_DOUBLE_EQ(o.minimise[1].seconds, 0);
    EXPECT_EQ(o.quit_after, 31);
    EXPECT_EQ(o.quit_after_frames, 5);
    EXPECT_TRUE(o.redraw_always);
    EXPECT_EQ(o.window_shot, "w.png");
    EXPECT_EQ(o.quit_report, (std::vector<std::string>{"/Main/Panels/s2", "/Main/Panels/s3"}));

    DesktopOptions defaults = parse({});
    // Zero marks a size that was not asked for; it cannot be mistaken for a given one, since sizes
    // under 90x160 are refused.
    EXPECT_EQ(defaults.window_width, 0);
    EXPECT_FALSE(defaults.redraw_always);
    EXPECT_FALSE(defaults.quit_after);
}

// A flag that --help and the man page list is read by the shared options or by the desktop's: a
// value may be refused, the name never.
TEST(DesktopOptions, EveryFlagOfTheTableIsRead) {
    for (const auto& flag : hosts::common::flag_table()) {
        if (flag.name == "--ads-NAME") continue;
        std::vector<std::string> args{std::string(flag.name)};
        // The "1" only fills the argument's place. Some flags refuse it, as --window-size does for
        // lack of an x, and that still passes here.
        if (!flag.arg.empty()) args.emplace_back("1");
        std::string error;
        try {
            // Either reader may throw. With no exception the error stays empty and the check below
            // holds.
            desktop_options(hosts::common::parse_options(args));
        } catch (const hosts::common::UsageError& e) {
            error = e.what();
        }
        EXPECT_EQ(error.find("unknown"), std::string::npos) << flag.name << ": " << error;
    }
}

TEST(DesktopOptions, BadValuesSayWhatWasExpected) {
    struct Case {
        // The expected text is a fragment to find in the message, not the whole message.
        std::string flag, value, expected;
    };
    // "inf" reads as a number to the usual floating-point parsers, so refusing "inf@3" takes more
    // than a check that the duration is not negative.
    const std::vector<Case> cases = {
        {"--window-size", "540", "WIDTHxHEIGHT"},
        {"--window-size", "20x30", "at least 90x160"},
        {"--window-size", "540x960x2", "WIDTHxHEIGHT"},
        {"--inject-tap", "540,300", "X,Y@SECONDS"},
        {"--inject-tap", "540@2", "X,Y@SECONDS"},
        {"--inject-tap", "a,b@2", "X,Y@SECONDS"},
        {"--inject-tap", "1,2@-1", "X,Y@SECONDS"},
        {"--inject-minimise", "10", "DURATION@SECONDS"},
        {"--inject-minimise", "10@-1", "DURATION@SECONDS"},
        {"--inject-minimise", "-10@3", "DURATION@SECONDS"},
        {"--inject-minimise", "10@3@4", "DURATION@SECONDS"},
        {"--inject-minimise", "inf@3", "DURATION@SECONDS"},
        {"--quit-after", "0", "positive number of seconds"},
        {"--quit-after", "soon", "positive number of seconds"},
        {"--quit-after-frames", "1.5", "positive whole number"},
        {"--redraw", "sometimes", "'always' or 'changes'"},
        {"--quit-report", "Main/Panels", "object paths"},
    };
    for (const auto& c : cases) {
        try {
            parse({{c.flag, c.value}});
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.flag << " " << c.value << " was accepted";
        } catch (const hosts::common::UsageError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(c.flag), std::string::npos) << what;
            EXPECT_NE(what.find(c.expected), std::string::npos) << what;
            EXPECT_NE(what.find(c.value), std::string::npos) << what;
        }
    }
}

TEST(DesktopOptions, SystemLanguageFollowsPosixPrecedence) {
    struct Case {
        // A null pointer stands for a variable that is not set.
        const char* lc_all;
        const char* lc_messages;
        const char* lang;
        platform::SystemLanguage expected;
    };
    using L = platform::SystemLanguage;
    // LC_ALL beats LC_MESSAGES, which beats LANG: with pt_BR, ar_EG and ru_RU all set, the answer
    // is Portuguese.
    const std::vector<Case> cases = {
        {nullptr, nullptr, nullptr, L::English},
        {nullptr, nullptr, "ru_RU.UTF-8", L::Russian},
        {nullptr, "ar_EG.UTF-8", "ru_RU.UTF-8", L::Arabic},
        {"pt_BR.UTF-8", "ar_EG.UTF-8", "ru_RU.UTF-8", L::Portuguese},
        {"", "", "es_ES.UTF-8", L::Spanish},
    };
    for (const auto& c : cases) {
        // Overwrites or removes each variable, so nothing from the row before or the caller's
        // shell decides the result.
        auto set = [](const char* name, const char* v) { v ? setenv(name, v, 1) : unsetenv(name); };
        set("LC_ALL", c.lc_all);
        set("LC_MESSAGES", c.lc_messages);
        set("LANG", c.lang);
        EXPECT_EQ(environment_language(), c.expected) << (c.lang ? c.lang : "none");
    }
    // The environment belongs to the whole process, so the last row would otherwise carry over
    // into later tests.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANG");
}

TEST(DisplayCheck, SdlIsToldOnlyTheDisplaysTheEnvironmentNames) {
    struct Case {
        const char* sdl_videodriver;
        const char* display;
        const char* wayland_display;
        std::string drivers;
        bool problem;
    };
    // A driver asked for by name is used alone, even beside a display: "kmsdrm" with ":0" gives
    // just "kmsdrm". With both displays named, x11 comes before wayland.
    const Case cases[] = {
        {nullptr, ":0", nullptr, "x11", false},
        {nullptr, nullptr, "wayland-0", "wayland", false},
        {nullptr, ":0", "wayland-0", "x11,wayland", false},
        {"", "", "", "", true},
        {nullptr, nullptr, nullptr, "", true},
        {"offscreen", nullptr, nullptr, "offscreen", false},  // asked for by name
        {"kmsdrm", ":0", nullptr, "kmsdrm", false},
    };
    for (const auto& c : cases) {
        const VideoDrivers v = choose_video_drivers(c.sdl_videodriver, c.display, c.wayland_display);
        EXPECT_EQ(v.drivers, c.drivers) << (c.display ? c.display : "-");
        // Only the presence of a problem text is compared; its wording is printed on a mismatch.
        EXPECT_EQ(v.problem.empty(), !c.problem) << v.problem;
    }
}
