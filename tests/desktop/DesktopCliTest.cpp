// The desktop host started where it cannot open a window, and the flags every host answers.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/Command.h"

namespace {

using test_support::capture;
using test_support::Result;

// Runs the app with the display variables set as given ("" unsets one).
Result run_app(const std::string& display, const std::string& flags) {
    const auto dir = std::filesystem::temp_directory_path() / fmt::format("desktop-cli-{}", ::getpid());
    // With a display named, SDL starts, and under AddressSanitizer its D-Bus library leaks at exit.
    const std::string env = display.empty() ? "-u DISPLAY" : "DISPLAY=" + display + " ASAN_OPTIONS=detect_leaks=0";
    const Result r =
        capture(fmt::format("env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER {} {} --data {} --gallery {} {} 2>&1", env,
                            MODSHELF_BINARY, (dir / "data").string(), (dir / "gallery").string(), flags));
    std::filesystem::remove_all(dir);
    return r;
}

TEST(DesktopCli, WithoutAWindowTheAppSaysWhyAndWhatToRunInstead) {
    struct Case {
        std::string display;
        std::string flags;
        std::string message;  // the whole of what the app prints, up to the way out
    };
    const Case cases[] = {
        {"", "", "modshelf: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); "},
        // No X server answers there: SDL is kept from drawing offscreen instead.
        {":9999", "", "modshelf: cannot open a window on DISPLAY=:9999 ("},
        // Flags and folders are checked before any window is tried.
        {"", "--ads-foo 1", "modshelf: unknown flag '--ads-foo'; did you mean --ads-form?\n"},
        {":9999", "--content /nonexistent", "modshelf: no scenes in /nonexistent "},
    };
    for (const auto& c : cases) {
        const Result r = run_app(c.display, c.flags);
        EXPECT_EQ(r.exit_code, 2) << c.flags << r.output;
        EXPECT_EQ(r.output.substr(0, c.message.size()), c.message) << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
        if (c.flags.empty()) {
            EXPECT_NE(r.output.find("--headless --script FILE"), std::string::npos) << r.output;
        }
    }
}

TEST(DesktopCli, VersionNamesTheBuildSettingsThatDifferFromTheDefaults) {
    const Result r = run_app("", "--version");
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(r.output.substr(0, r.output.find('\n')), "modshelf " MODSHELF_VERSION);
    EXPECT_NE(r.output.find("\n  CMAKE_BUILD_TYPE=" MODSHELF_BUILD_TYPE "\n"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("MODSHELF_APP_ID"), std::string::npos) << r.output;
}

// With HOME unset the home folder comes from the user database: the data and pictures folders
// are still found, and the window is tried.
TEST(DesktopCli, WithoutHomeTheFoldersComeFromTheUserDatabase) {
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    const std::string home = account->pw_dir;
    const Result help = capture(
        fmt::format("env -u HOME -u XDG_DATA_HOME -u XDG_PICTURES_DIR -u XDG_CONFIG_HOME {} --help", MODSHELF_BINARY));
    EXPECT_NE(help.output.find("here: " + home + "/.local/share/modshelf\n"), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("here: " + home + "/Pictures\n"), std::string::npos) << help.output;

    const auto data = std::filesystem::temp_directory_path() / fmt::format("desktop-cli-home-{}", ::getpid());
    const Result r =
        capture(fmt::format("env -u HOME -u XDG_PICTURES_DIR -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
                            "DISPLAY=:9999 ASAN_OPTIONS=detect_leaks=0 {} --data {} 2>&1",
                            MODSHELF_BINARY, data.string()));
    std::filesystem::remove_all(data);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.output.rfind("modshelf: cannot open a window on DISPLAY=:9999", 0), 0u) << r.output;
}

// The README's flag list is --help as it prints, less the lines that show this machine's folders.
TEST(DesktopCli, TheReadmeListsTheFlagsAsHelpDoes) {
    const Result help = capture(fmt::format("{} --help", MODSHELF_BINARY));
    ASSERT_EQ(help.exit_code, 0) << help.output;
    std::istringstream lines(help.output);
    std::string expected, line;
    while (std::getline(lines, line)) {
        const std::size_t text_at = line.find_first_not_of(' ');
        if (text_at == std::string::npos || line.compare(text_at, 6, "here: ") != 0) expected += line + "\n";
    }

    std::ifstream file(MODSHELF_SOURCE_DIR "/README.md");
    std::stringstream readme;
    readme << file.rdbuf();
    const std::string text = readme.str(), heading = "## Command-line flags\n\n```\n";
    const std::size_t start = text.find(heading);
    ASSERT_NE(start, std::string::npos) << "README.md has no flag list under '## Command-line flags'";
    const std::size_t from = start + heading.size();
    const std::string listed = text.substr(from, text.find("```\n", from) - from);
    EXPECT_EQ(listed, expected) << "README.md's flag list differs from --help; replace it with the output of "
                                   "modshelf --help | grep -v '^ *here: '";
}

}  // namespace
