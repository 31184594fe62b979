// The headless host as a user runs it: exit codes, failure lines, flags, the trace.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "tests/support/Command.h"

namespace {

using test_support::capture;
using test_support::Result;

// Writes the script to a file in a temporary folder, runs the built program on it through a shell
// and returns the exit code with the output. The process id in the folder name keeps test
// processes that run side by side apart; within one process the calls follow one another and reuse
// the name. The flags go in unquoted, so one string may hold several words, such as "--language
// Klingon", and the shell splits them.
Result run(const std::string& flags, const std::string& script) {
    const auto dir = std::filesystem::temp_directory_path() / fmt::format("headless-cli-{}", ::getpid());
    std::filesystem::create_directories(dir);
    const auto file = dir / "t.session";
    // The unnamed stream is closed at the end of this statement, so the whole script is on disk
    // before the host opens it.
    std::ofstream(file) << script;
    // Joining the error stream to the output lets a message be found whichever of the two the host
    // wrote it to. Data and gallery lie in the run's folder, so nothing from an earlier run is
    // picked up.
    const std::string cmd = fmt::format("{} --headless --script {} --data {} --gallery {} {} 2>&1", MODSHELF_BINARY,
                                        file.string(), (dir / "data").string(), (dir / "gallery").string(), flags);
    const Result r = capture(cmd);
    // The result is already in memory here. What the host saved is gone once this returns, so a
    // test that places files beforehand builds its own folder and command instead.
    std::filesystem::remove_all(dir);
    return r;
}

// One run of the host. The exit code is 0 when the script ran and its expectations held, 1 when an
// expectation or a covered press failed, and 2 when a flag or a script line could not be used.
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
        {"", "advance 5.1\nexpect trace \"scene: 1\"\nexpect no-trace \"scene: 1\"\nexpect no-trace \"scene: *\"\n", 0,
         ""},
        {"", "expect trace \"scene: 0\"\nexpect trace \"scene: 0\"\n", 1,
         "expected a trace line \"scene: 0\" after the last match"},
        {"", "bogus 1\n", 2, "line 1: bogus 1: unknown command 'bogus'"},
        {"", "advance soon\n", 2, "SECONDS must be a decimal number, got 'soon'"},
        {"", "press /FirstSplash/Missing\n", 2, "no object at /FirstSplash/Missing"},
        {"", "expect text /FirstSplash/Title \"ModShelf\"\nprint /FirstSplash/Title\n", 0,
         "/FirstSplash/Title active=true"},
        {"--language Klingon", "", 2,
         "--language expects a language name; got 'Klingon'. The app has texts in English, Russian, "},
        {"--frobnicate", "", 2, "unknown flag '--frobnicate'; see modshelf --help"},
        {"--headles", "", 2, "unknown flag '--headles'; did you mean --headless?"},
        {"--ads-fill 3", "", 2, "--ads-fill expects TYPE=on|off, got \"3\""},
        {"--window-size 3", "", 2, "--window-size expects WIDTHxHEIGHT"},
        {"--language=Russian", "expect text /FirstSplash/Subtitle \"Аддоны и скины для вашего мира\"\n", 0, ""},
        {"--trace", "advance 5.1\n", 0, "scene: 0\nscene: 1\n"},
        {"--language Russian", "expect text /FirstSplash/Subtitle \"Аддоны и скины для вашего мира\"\n", 0, ""},
        {"--language Ukrainian", "expect text /FirstSplash/Subtitle \"Add-ons and skins for your world\"\n", 0, ""},
        // A press is a tap where a finger would make it: what lies there takes it.
        {"",
         "platform Android\nadvance 26\npress /Main/Panels/s2/List/Mod1\nadvance 0.5\npress /Main/Panels/s3/Install\n"
         "advance 0.5\npress /Main/Panels/s3/Install\nads report interstitial closed\nadvance 0.5\n"
         "expect panels AdsDemo s6\n",
         1, "expect failed: 7: press /Main/Panels/s3/Install: covered by the interstitial at that point\n"},
        {"",
         "ads auto off\nload 2\nframes 2\ncall AdsDemo.NotAd /Main/Panels/s7\nframes 1\npress /Main/Panels/s7/Back\n",
         1, "expect failed: 6: press /Main/Panels/s7/Back: covered by /Main/Panels/s7/Rating/Grey at that point"},
        {"",
         "display 1000 600\nload 2\nframes 2\ncall AdsDemo.NotAd /Main/Panels/s2\nframes 1\n"
         "press /Main/Panels/s2/Actions/Policy\n",
         1, "press /Main/Panels/s2/Actions/Policy: scrolled out of its column"},
        {"", "frames 1\nexpect untappable /FirstSplash/Title \"x\"\n", 2, "/FirstSplash/Title has no button"},
        {"", "pres /FirstSplash/Title\n", 2,
         "line 1: pres /FirstSplash/Title: unknown command 'pres'; did you mean press?"},
        {"", "display 1080 19\nframes 1\nexpect scene 0\n", 0, ""},
        {"", "display 1080 1920 9\n", 2, "DENSITY must be from 0.5 to 8, got '9' (usage: display W H [DENSITY])"},
        {"", "display 1080 1920 0.4\n", 2, "DENSITY must be from 0.5 to 8, got '0.4'"},
        {"", "display 100000 100000\nframes 1\nscreenshot shot.png\n", 2,
         "the display is 100000 x 100000 pixels, more than a screenshot may have"},
        {"", "expect sceen 0\n", 2, "unknown expectation 'sceen'; the expectations are scene, visible"},
    };
    for (const auto& c : cases) {
        const Result r = run(c.flags, c.script);
        EXPECT_EQ(r.exit_code, c.exit_code) << c.flags << "\n" << c.script << r.output;
        // An empty text is found in any output, so the cases that give "" check the exit code
        // alone.
        EXPECT_NE(r.output.find(c.output), std::string::npos) << c.flags << "\n" << c.script << r.output;
    }
}

// Lines that cannot run: exit 2 and a message naming the line and what was expected.
TEST(HeadlessCli, RefusesBadSessionLinesWithTheLine) {
    // With "frames " in front this makes a line of 3007 bytes, below the limit of 4096, so it gets
    // as far as the number check. The "bogus" line of 10006 bytes is refused for its length
    // instead.
    const std::string long_word(3000, 'x');
    // Many numbers sit just past a limit. At 60 fps, 10000000 frames last 166667 s; at 10000 fps,
    // 1001 s would need 10010000 frames. Cut to 32 bits, 4294967298 would turn into scene 2 and
    // 4294967296 into a width of 0. 1.6e17 s at 60 fps is 9.6e18 frames, more than a signed 64-bit
    // integer holds, so the limit must be checked without overflowing first.
    const struct {
        std::string script;
        std::string output;
    } cases[] = {
        {"expect trace\n", "line 1: expect trace: trace expects a quoted \"LINE\""},
        {"frames 1\nexpect no-trace\n", "line 2: expect no-trace: no-trace expects a quoted \"LINE\""},
        {"expect text /FirstSplash/Title\n", "line 1: expect text /FirstSplash/Title: text expects a quoted \"TEXT\""},
        {"expect file persistent " + std::string(300, 'n') + "\n", "cannot look for persistent nnnn"},
        {"expect file persistent a asset ../../etc/passwd\n", "asset NAME may not contain '..'"},
        {"advance 1e12\n", "line 1: advance 1e12: advance runs at most 10000000 frames (166667 s at 60 fps)"},
        {"advance 1.6e17\n", "line 1: advance 1.6e17: advance runs at most 10000000 frames"},
        {"fps 10000\nadvance 1001\n", "line 2: advance 1001: advance runs at most 10000000 frames"},
        {"frames 9223372036854775807\n", "N must be an integer from 0 to 10000000, got '9223372036854775807'"},
        {"frames 99999999999999999999\n", "N must be an integer from 0 to 10000000"},
        {"load 4294967298\n", "line 1: load 4294967298: N must be an integer from -2147483648 to 2147483647"},
        {"display 4294967296 4294967296\n", "W must be an integer from 1 to 100000, got '4294967296'"},
        {"display 1080 0\n", "H must be an integer from 1 to 100000, got '0'"},
        {"frames 0x10\n", "N must be an integer from 0 to 10000000, got '0x10'"},
        {"advance 0x10\n", "SECONDS must be a decimal number, got '0x10'"},
        {"advance inf\n", "SECONDS must be a decimal number"},
        {"frames +3\n", "N must be an integer"},
        {"drag /FirstSplash/Title 1e300 0\n", "DX must be from -1000000 to 1000000, got '1e300'"},
        {"press Splash.SceneNumber[abc]\n", "bad list index in Splash.SceneNumber[abc]"},
        {"press Splash.SceneNumber[]\n", "bad list index in Splash.SceneNumber[]"},
        {"press Splash.SceneNumber[-1]\n", "bad list index in Splash.SceneNumber[-1]"},
        {"expect panels Splash ads\n", "Splash has no slot ads (slots are s1 to s18)"},
        {"frames " + long_word + "\n", "got 'xxxxxxxx"},
        {"bogus " + std::string(10000, 'y') + "\n",
         "t.session:1: the line is 10006 bytes long; lines may have at most 4096"},
    };
    for (const auto& c : cases) {
        const Result r = run("", c.script);
        // The script is cut to 200 characters in the failure text because two of the cases are
        // thousands of characters long.
        EXPECT_EQ(r.exit_code, 2) << c.script.substr(0, 200) << r.output;
        EXPECT_NE(r.output.find(c.output), std::string::npos) << c.script.substr(0, 200) << r.output;
        // A long line is quoted by its start, never whole.
        EXPECT_LT(r.output.size(), 1000u) << r.output.substr(0, 200);
    }
}

// On Linux a folder can be opened for reading and fails only when read, so without a check of its
// own it could pass for an empty script.
TEST(HeadlessCli, RefusesAFolderAsTheScript) {
    const auto dir = std::filesystem::temp_directory_path();
    const Result r = capture(fmt::format("{} --headless --script {} 2>&1", MODSHELF_BINARY, dir.string()));
    EXPECT_EQ(r.exit_code, 2) << r.output;
    EXPECT_NE(r.output.find("it is a folder, not a script"), std::string::npos) << r.output;
}

TEST(HeadlessCli, ReadsTheScriptFromStandardInput) {
    // The doubled backslashes reach the shell as \n, which printf turns into line ends. A
    // pipeline's status is that of its last command, so the exit code is the host's and not
    // printf's.
    const Result r = capture(fmt::format(
        "printf 'advance 5.1\\nexpect scene 1\\n' | {} --headless --script - --trace 2>&1", MODSHELF_BINARY));
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("scene: 1"), std::string::npos);
}

// `expect invariants` names the invariant that does not hold and what it found.
TEST(HeadlessCli, InvariantsNameWhatDoesNotHold) {
    namespace fs = std::filesystem;
    // The assets are looked up beside the built program, so the copy made further down has the
    // same bytes as the asset the host compares it with.
    const fs::path streaming = fs::path(MODSHELF_BINARY).parent_path() / "assets" / "streaming";
    const std::string skin = "gallery/Skins Minecraft/Skmoderart2.png";
    // An empty output means that the invariants hold, and the loop derives the exit code from it.
    // The two folders follow different rules: an unknown notes.txt among the data is accepted,
    // while an unknown other.png in the album is reported. Files named like an asset must be
    // whole, so 3 bytes of furn.mcpack fail.
    const struct {
        std::vector<std::pair<std::string, std::string>> files;  // placed in the run's folder first
        std::string script;
        std::string output;
    } cases[] = {
        {{}, "advance 12\nexpect invariants\n", ""},
        {{},
         "advance 12\ncall AdsDemo.NotAd /Main/Panels/s2\ncall SelectMod.skin2Dow\ncall AdsDemo.BackSkin\nexpect "
         "invariants\n",
         "expect failed: 5: panels: panels s2 s12 are in view together"},
        {{},
         "advance 12\ncall AdsDemo.NotAd /Main/Controller\nexpect invariants\n",
         "expect failed: 3: screen: no panel and no full-screen ad or consent form is on screen"},
        {{{"data/.modshelf-0123456789abcdef-1-0badf00d.tmp", "half"}},
         "expect invariants\n",
         "expect failed: 1: data: persistent .modshelf-0123456789abcdef-1-0badf00d.tmp: a temporary file is left"},
        {{{"data/furn.mcpack", "PK\x03"}},
         "expect invariants\n",
         "expect failed: 1: data: persistent furn.mcpack: 3 bytes, not a whole copy of its asset"},
        {{{"data/notes.txt", "mine"}}, "expect invariants\n", ""},
        {{{skin, "\x89PNG"}},
         "expect invariants\n",
         "expect failed: 1: gallery: gallery Skins Minecraft/Skmoderart2.png: 4 bytes, not a whole copy of its asset"},
        {{{"gallery/Skins Minecraft/other.png", "x"}},
         "expect invariants\n",
         "gallery Skins Minecraft/other.png: no streaming asset has its name"},
    };
    for (const auto& c : cases) {
        const auto dir = fs::temp_directory_path() / fmt::format("headless-invariants-{}", ::getpid());
        // The cases share one folder name, and a file left from another run would be reported as a
        // broken invariant of this one.
        fs::remove_all(dir);
        for (const auto& [name, bytes] : c.files) {
            fs::create_directories((dir / name).parent_path());
            std::ofstream(dir / name, std::ios::binary) << bytes;
        }
        // A case without files has created nothing so far, and the script could not be written
        // into a missing folder.
        fs::create_directories(dir);
        std::ofstream(dir / "t.session") << c.script;
        // The command is built here and not by run(), because the files must be in place before
        // the host starts.
        const Result r =
            capture(fmt::format("{} --headless --script {} --data {} --gallery {} 2>&1", MODSHELF_BINARY,
                                (dir / "t.session").string(), (dir / "data").string(), (dir / "gallery").string()));
        fs::remove_all(dir);
        EXPECT_EQ(r.exit_code, c.output.empty() ? 0 : 1) << c.script << r.output;
        EXPECT_NE(r.output.find(c.output), std::string::npos) << c.script << r.output;
    }
    // A whole copy of a skin in the album holds.
    const auto dir = fs::temp_directory_path() / fmt::format("headless-invariants-{}", ::getpid());
    // The loop removed this folder after its last case, so the album starts out empty.
    fs::create_directories(dir / "gallery" / "Skins Minecraft");
    fs::copy_file(streaming / "Skmoderart2.png", dir / skin);
    const Result r = capture(fmt::format("printf 'expect invariants\\n' | {} --headless --script - --gallery {} 2>&1",
                                         MODSHELF_BINARY, (dir / "gallery").string()));
    EXPECT_EQ(r.exit_code, 0) << r.output;
    // A copy of an asset that is no image at all does not hold either.
    fs::remove(dir / skin);
    // The skin was removed first because the next run takes its assets from this folder, where
    // nothing has the skin's name; it would be reported as well.
    fs::create_directories(dir / "assets");
    // The PNG signature is followed by plain text instead of image data. The copy below equals its
    // asset byte for byte, so comparing the two is not enough to find the fault.
    std::ofstream(dir / "assets" / "broken.png", std::ios::binary) << "\x89PNG\r\n\x1a\nthe rest is missing";
    fs::copy_file(dir / "assets" / "broken.png", dir / "gallery" / "Skins Minecraft" / "broken.png");
    const Result broken =
        capture(fmt::format("printf 'expect invariants\\n' | {} --headless --script - --gallery {} --assets {} 2>&1",
                            MODSHELF_BINARY, (dir / "gallery").string(), (dir / "assets").string()));
    fs::remove_all(dir);
    EXPECT_EQ(broken.exit_code, 1) << broken.output;
    // The text looked for ends after the file name and colon, which leaves the wording of the
    // reason open.
    EXPECT_NE(broken.output.find("gallery: gallery Skins Minecraft/broken.png: "), std::string::npos) << broken.output;
}

// Broken scene data stops the app at start with the file, object path and field at fault.
TEST(HeadlessCli, BrokenSceneDataStopsTheAppWithTheFileObjectAndField) {
    namespace fs = std::filesystem;
    using nlohmann::json;
    const fs::path assets = fs::path(MODSHELF_BINARY).parent_path() / "assets";
    // One way to break the content. The function takes the scene by value, so it may change it
    // freely, and returns text rather than JSON so that a case can also produce a file that does
    // not parse, as the one that drops the opening brace does.
    struct Breakage {
        std::function<std::string(json)> breakage;  // the second splash scene, broken
        std::string message;
        std::string index = "";  // index.json in place of the shipped one, when given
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
             // A braced list of name and value pairs becomes a JSON object, and the extra braces
             // around it make on_tap an array with one action. That is why the message says
             // on_tap[0]. The path in it ends in the new child's name, Go.
             s["root"]["children"].push_back(
                 {{"name", "Go"}, {"button", {{"on_tap", {{{"target", "/SecondSplash"}, {"call", "Splash1.Fly"}}}}}}});
             return s.dump();
         },
         "splash_second.json: /SecondSplash/Go: button.on_tap[0]: Splash1 has no operation Fly"},
        {[](json s) { return s.dump().substr(1); }, "splash_second.json: not valid JSON"},
        {[](json s) {
             // A string in place of a boolean; the message quotes it as it stands in the JSON.
             s["root"]["active"] = "yes";
             return s.dump();
         },
         "splash_second.json: /SecondSplash: \"active\" must be true or false, got \"yes\""},
        // Only the two splash scenes listed: the second splash would load scene 2, which is missing.
        {[](json s) { return s.dump(); },
         "splash_second.json: /SecondSplash: Splash1 loads scene 2, but index.json lists only scenes 0 to 1",
         R"({"scenes": ["splash_first.json", "splash_second.json"]})"},
    };
    for (const auto& c : cases) {
        // The content is copied so that the shipped assets stay untouched, and copied afresh for
        // each case so that one breakage does not carry over to the next.
        const fs::path content = fs::temp_directory_path() / fmt::format("headless-content-{}", ::getpid());
        fs::remove_all(content);
        fs::create_directories(content);
        fs::copy(assets / "scenes", content / "scenes", fs::copy_options::recursive);
        fs::copy(assets / "images", content / "images", fs::copy_options::recursive);
        const fs::path file = content / "scenes" / "splash_second.json";
        // The scene is parsed in a statement of its own: opening the same file for writing on the
        // next line empties it, so it must have been read by then.
        const json scene = json::parse(std::ifstream(file));
        std::ofstream(file) << c.breakage(scene);
        if (!c.index.empty()) std::ofstream(content / "scenes" / "index.json") << c.index;
        // The script would succeed if the app started, so a breakage that goes unnoticed shows up
        // as exit code 0.
        const Result r = run("--content " + content.string(), "expect scene 0\n");
        fs::remove_all(content);
        EXPECT_EQ(r.exit_code, 2) << r.output;
        EXPECT_NE(r.output.find("modshelf: broken scene data: " + c.message), std::string::npos) << r.output;
    }
}

}  // namespace
