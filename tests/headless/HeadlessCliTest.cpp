// The headless host as a user runs it: exit codes, failure lines, flags, the trace.

#include <gtest/gtest.h>

#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "tests/support/Command.h"

namespace {

using test_support::capture;
using test_support::Result;

Result run(const std::string& flags, const std::string& script) {
    const auto dir = std::filesystem::temp_directory_path() / fmt::format("headless-cli-{}", ::getpid());
    std::filesystem::create_directories(dir);
    const auto file = dir / "t.session";
    std::ofstream(file) << script;
    const std::string cmd = fmt::format("{} --headless --script {} --data {} --gallery {} {} 2>&1", MODSHELF_BINARY,
                                        file.string(), (dir / "data").string(), (dir / "gallery").string(), flags);
    const Result r = capture(cmd);
    std::filesystem::remove_all(dir);
    return r;
}

struct Case {
    const char* flags;
    const char* script;
    int exit_code;
    const char* output;  // must appear in what the host printed
};

TEST(HeadlessCli, ExitCodesAndMessages) {
    const Case cases[] = {
        {"", "expect scene 0\nexpect trace \"scene: *\"\n", 0, ""},
        {"", "expect scene 1\nexpect scene 0\n", 1, "expect failed: 1: expected scene 1, found scene 0"},
        {"", "frames 1\nexpect value Splash.SceneNumber 7\nexpect visible /FirstSplash/Title\n", 1,
         "expect failed: 2: expected Splash.SceneNumber = 7, found 0"},
        {"", "expect hidden /FirstSplash/Title\n", 1, "expected /FirstSplash/Title hidden, found it visible"},
        {"", "expect visible /FirstSplash/Nope\n", 1, "no object at /FirstSplash/Nope in scene 0"},
        {"", "advance 5.1\nexpect trace \"scene: 1\"\nexpect no-trace \"scene: 1\"\nexpect no-trace \"scene: *\"\n", 0, ""},
        {"", "expect trace \"scene: 0\"\nexpect trace \"scene: 0\"\n", 1, "expected a trace line \"scene: 0\" after the last match"},
        {"", "bogus 1\n", 2, "line 1: bogus 1: unknown command 'bogus'"},
        {"", "advance soon\n", 2, "SECONDS must be a number, got 'soon'"},
        {"", "press /FirstSplash/Missing\n", 2, "no object at /FirstSplash/Missing"},
        {"", "expect text /FirstSplash/Title \"ModShelf\"\nprint /FirstSplash/Title\n", 0, "/FirstSplash/Title active=true"},
        {"--language Klingon", "", 2, "--language expects one of Afrikaans, Arabic"},
        {"--frobnicate", "", 2, "unknown flag '--frobnicate'; see modshelf --help"},
        {"--headles", "", 2, "unknown flag '--headles'; did you mean --headless?"},
        {"--ads-fill 3", "", 2, "--ads-fill expects TYPE=on|off, got \"3\""},
        {"--window-size 3", "", 2, "--window-size expects WIDTHxHEIGHT"},
        {"--language=Russian", "expect text /FirstSplash/Subtitle \"Аддоны и скины для вашего мира\"\n", 0, ""},
        {"--trace", "advance 5.1\n", 0, "scene: 0\nscene: 1\n"},
        {"--language Russian", "expect text /FirstSplash/Subtitle \"Аддоны и скины для вашего мира\"\n", 0, ""},
        {"--language Ukrainian", "expect text /FirstSplash/Subtitle \"Add-ons and skins for your world\"\n", 0, ""},
    };
    for (const auto& c : cases) {
        const Result r = run(c.flags, c.script);
        EXPECT_EQ(r.exit_code, c.exit_code) << c.flags << "\n" << c.script << r.output;
        EXPECT_NE(r.output.find(c.output), std::string::npos) << c.flags << "\n" << c.script << r.output;
    }
}

TEST(HeadlessCli, ReadsTheScriptFromStandardInput) {
    const Result r = capture(fmt::format("printf 'advance 5.1\\nexpect scene 1\\n' | {} --headless --script - --trace 2>&1",
                                         MODSHELF_BINARY));
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("scene: 1"), std::string::npos);
}

// Broken scene data stops the app at start with the file, object path and field at fault.
TEST(HeadlessCli, BrokenSceneDataStopsTheAppWithTheFileObjectAndField) {
    namespace fs = std::filesystem;
    using nlohmann::json;
    const fs::path assets = fs::path(MODSHELF_BINARY).parent_path() / "assets";
    struct Breakage {
        std::function<std::string(json)> breakage;  // the second splash scene, broken
        std::string message;
    };
    const Breakage cases[] = {
        {[](json s) {
             s["root"]["scripts"].push_back({{"class", "Splash9"}});
             return s.dump();
         },
         "splash_second.json: /SecondSplash: unknown script Splash9"},
        {[](json s) {
             s["root"]["scripts"].push_back({{"class", "load_notad"}, {"fields", {{"x", 1}}}});
             return s.dump();
         },
         "splash_second.json: /SecondSplash: unknown field load_notad.x"},
        {[](json s) {
             s["root"]["children"].push_back({{"name", "Go"}, {"button", {{"on_tap", {{{"target", "/SecondSplash"}, {"call", "Splash1.Fly"}}}}}}});
             return s.dump();
         },
         "splash_second.json: /SecondSplash/Go: button.on_tap[0]: Splash1 has no operation Fly"},
        {[](json s) { return s.dump().substr(1); }, "splash_second.json: not valid JSON"},
    };
    for (const auto& c : cases) {
        const fs::path content = fs::temp_directory_path() / fmt::format("headless-content-{}", ::getpid());
        fs::remove_all(content);
        fs::create_directories(content);
        fs::copy(assets / "scenes", content / "scenes", fs::copy_options::recursive);
        fs::copy(assets / "images", content / "images", fs::copy_options::recursive);
        const fs::path file = content / "scenes" / "splash_second.json";
        const json scene = json::parse(std::ifstream(file));
        std::ofstream(file) << c.breakage(scene);
        const Result r = run("--content " + content.string(), "expect scene 0\n");
        fs::remove_all(content);
        EXPECT_EQ(r.exit_code, 2) << r.output;
        EXPECT_NE(r.output.find("modshelf: broken scene data: " + c.message), std::string::npos) << r.output;
    }
}

}  // namespace
