#include "hosts/common/Options.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string_view>

#include "engine/EnumNames.h"
#include "engine/NumberText.h"
#include "hosts/common/BuildInfo.h"
#include "hosts/common/DesktopFolders.h"
#include "hosts/common/FlagSuggestion.h"
#include "hosts/common/InstallLayout.h"
#include "services/adsim/Flags.h"

namespace hosts {

namespace {

enum class Kind { Switch, Value, Desktop };  // Desktop: a value flag the desktop host checks

struct Flag {
    std::string_view name;
    Kind kind;
    std::string_view arg;  // what the value looks like, for --help
    std::string_view help;
};

// Every flag, in the order --help lists them.
constexpr Flag flags[] = {
    {"--headless", Kind::Switch, "", "run without a window (sessions, screenshots)"},
    {"--script", Kind::Value, "FILE|-", "session script to run headless (- reads standard input)"},
    {"--monkey", Kind::Value, "SEED",
     "headless: a long random session of a restless player, checked as it goes; a\n"
     "broken invariant prints the shortest session that shows it"},
    {"--monkey-actions", Kind::Value, "N", "steps of the --monkey session (default 2000)"},
    {"--monkey-screenshots", Kind::Value, "WHEN",
     "when the --monkey session takes screenshots: sometimes (default) or\n"
     "every-settle (after every step that settled)"},
    {"--trace", Kind::Switch, "", "print every effect of the app as it happens"},
    {"--language", Kind::Value, "NAME", "system language (English, Russian, Spanish, Portuguese, Arabic, ...)"},
    {"--platform", Kind::Value, "NAME", "runtime platform (Android, WindowsEditor, LinuxPlayer, ...)"},
    {"--data", Kind::Value, "DIR",
     "persistent data folder (default: $XDG_DATA_HOME/modshelf,\n"
     "else ~/.local/share/modshelf; headless: a new temporary folder)"},
    {"--gallery", Kind::Value, "DIR",
     "gallery root, albums are folders in it (default: the pictures\n"
     "folder of user-dirs.dirs, else ~/Pictures; headless: a new temporary folder)"},
    {"--assets", Kind::Value, "DIR", "streaming-assets folder, packs and skins (default: the app's own)"},
    {"--content", Kind::Value, "DIR", "scenes and images (default: the app's own)"},
    {"--opener", Kind::Value, "CMD", "program that opens delivered content (default xdg-open)"},
    {"--java", Kind::Value, "emulation|jvm", "Java bridge: built-in emulation (default) or a real JVM (JNI)"},
    {"--ads-NAME", Kind::Value, "VALUE", "ad simulator settings (see README)"},
    {"--insets", Kind::Value, "T,B,L,R",
     "safe-area insets in pixels at the top, bottom, left and right (status\n"
     "bar, camera cut-out, navigation bar; default none)"},
    {"--font-scale", Kind::Value, "F", "the player's text size, 0.85 to 2 (default 1)"},
    {"--font-dir", Kind::Desktop, "DIR", "fonts for the desktop window (default: found via fontconfig)"},
    {"--window-size", Kind::Desktop, "WxH",
     "desktop window size in pixels, any shape (default: 9:16, fits the display)"},
    {"--inject-tap", Kind::Desktop, "X,Y@S", "desktop: tap canvas point X,Y (or /Object/Path) S seconds after start"},
    {"--inject-resize", Kind::Desktop, "WxH@S", "desktop: resize the window to W x H pixels S seconds after start"},
    {"--inject-minimise", Kind::Desktop, "D@S",
     "desktop: minimise the window S seconds after start, restore it D seconds later"},
    {"--quit-after", Kind::Desktop, "S", "desktop: quit after S seconds of real time"},
    {"--quit-after-frames", Kind::Desktop, "N", "desktop: quit after N drawn frames"},
    {"--redraw", Kind::Desktop, "always|changes", "desktop: redraw every frame, or only on visible changes (default)"},
    {"--window-shot", Kind::Desktop, "FILE", "desktop: save the last frame of the window as PNG on quit"},
    {"--quit-report", Kind::Desktop, "PATHS",
     "desktop: on quit print shown/hidden for each comma-separated object path"},
    {"--version", Kind::Switch, "", "the version and the build settings that differ from their defaults"},
    {"--help", Kind::Switch, "", "this text"},
};

constexpr long long max_inset = 100'000;

// "T,B,L,R" as four whole numbers of pixels.
std::optional<engine::Insets> split_insets(const std::string& text) {
    long long v[4];
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t end = i < 3 ? text.find(',', start) : text.size();
        if (end == std::string::npos) return std::nullopt;
        const auto n = engine::parse_integer(std::string_view(text).substr(start, end - start));
        if (!n || *n < 0 || *n > max_inset) return std::nullopt;
        v[i] = *n;
        start = end + 1;
    }
    return engine::Insets{int(v[0]), int(v[1]), int(v[2]), int(v[3])};
}

const Flag* find(std::string_view name) {
    for (const auto& f : flags)
        if (f.name == name) return &f;
    return nullptr;
}

std::string unknown_flag(const std::string& arg) {
    std::vector<std::string> known;
    for (const auto& f : flags)
        if (f.name != "--ads-NAME") known.emplace_back(f.name);
    for (const auto& name : adsim::ads_flag_names()) known.emplace_back(name);
    known.emplace_back("-h");
    const std::string name = arg.substr(0, arg.find('='));
    if (arg.empty() || arg[0] != '-')
        return fmt::format("unexpected argument '{}': flags start with --; see modshelf --help", arg);
    if (auto near = nearest_flag(name, known)) return fmt::format("unknown flag '{}'; did you mean {}?", name, *near);
    return fmt::format("unknown flag '{}'; see modshelf --help", name);
}

}  // namespace

std::string usage() {
    const DesktopEnvironment env = DesktopEnvironment::current();
    const AppFiles files = app_files();
    auto here = [](const FolderChoice& c) { return c.problem.empty() ? c.folder : "none: " + c.problem; };
    const std::string indent(24, ' ');
    std::string text = "usage: modshelf [--headless --script FILE|-] [options]\n";
    for (const auto& f : flags) {
        std::string left = f.arg.empty() ? std::string(f.name) : fmt::format("{} {}", f.name, f.arg);
        std::string help(f.help);
        for (std::size_t at = help.find('\n'); at != std::string::npos; at = help.find('\n', at + 1))
            help.insert(at + 1, indent);
        // The defaults as they fall on this machine, on a line of their own.
        if (f.name == "--data") help += "\n" + indent + "here: " + here(data_folder(env));
        if (f.name == "--gallery") help += "\n" + indent + "here: " + here(pictures_folder(env));
        if (f.name == "--assets") help += "\n" + indent + "here: " + files.streaming;
        if (f.name == "--content") help += "\n" + indent + "here: " + files.content;
        text += left.size() < 22 ? fmt::format("  {:<22}{}\n", left, help) : fmt::format("  {}  {}\n", left, help);
    }
    return text;
}

std::string version() {
    std::string text = fmt::format("modshelf {}\n", build_info::version);
    std::string changed;
    for (const char* const* s = build_info::changed_settings; *s; ++s) changed += fmt::format("  {}\n", *s);
    return text +
           (changed.empty() ? "build settings: the defaults\n" : "build settings other than the defaults:\n" + changed);
}

Options parse_options(const std::vector<std::string>& args) {
    Options o;
    bool actions_given = false, screenshots_given = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string a = args[i];
        // --flag=VALUE is the same as --flag VALUE.
        std::optional<std::string> inline_value;
        if (const auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            inline_value = a.substr(eq + 1);
            a.resize(eq);
        }
        const bool ads = a.rfind("--ads-", 0) == 0 && adsim::is_ads_flag(a);
        const Flag* flag = ads ? find("--ads-NAME") : find(a == "-h" ? "--help" : a);
        if (!flag) throw UsageError(unknown_flag(args[i]));
        if (flag->kind == Kind::Switch && inline_value) throw UsageError(fmt::format("{} takes no value", a));
        auto value = [&](const char* what) -> std::string {
            if (inline_value) return *inline_value;
            if (i + 1 >= args.size() || (args[i + 1].size() > 1 && args[i + 1].rfind("--", 0) == 0))
                throw UsageError(fmt::format("{} expects {}", a, what));
            return args[++i];
        };
        if (a == "--headless")
            o.headless = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--trace")
            o.trace = true;
        else if (a == "--script")
            o.script = value("a session file or - for standard input");
        else if (a == "--monkey") {
            const std::string v = value("a seed, a whole number");
            const auto seed = engine::parse_integer(v);
            if (!seed || *seed < 0)
                throw UsageError(fmt::format("--monkey expects a seed from 0 to {}; got '{}'", LLONG_MAX, v));
            o.monkey_seed = std::uint64_t(*seed);
        } else if (a == "--monkey-actions") {
            const std::string v = value("a number of steps");
            const auto n = engine::parse_integer(v);
            if (!n || *n < 1 || *n > 100'000'000)
                throw UsageError(fmt::format("--monkey-actions expects a number from 1 to 100000000; got '{}'", v));
            o.monkey_actions = *n;
            actions_given = true;
        } else if (a == "--monkey-screenshots") {
            const std::string v = value("sometimes or every-settle");
            if (v != "sometimes" && v != "every-settle")
                throw UsageError(fmt::format("--monkey-screenshots expects sometimes or every-settle; got '{}'", v));
            o.monkey_every_settle = v == "every-settle";
            screenshots_given = true;
        } else if (a == "--language") {
            const std::string v = value("a language name such as English or Arabic");
            o.language = engine::system_language_named(v);
            if (!o.language)
                throw UsageError(
                    fmt::format("--language expects one of {}; got '{}'", engine::system_language_names(), v));
        } else if (a == "--platform") {
            const std::string v = value("a platform name such as Android");
            o.platform = engine::platform_named(v);
            if (!o.platform)
                throw UsageError(fmt::format("--platform expects one of {}; got '{}'", engine::platform_names(), v));
        } else if (a == "--data")
            o.data_dir = value("a folder");
        else if (a == "--gallery")
            o.gallery_dir = value("a folder");
        else if (a == "--assets")
            o.assets_dir = value("a folder");
        else if (a == "--content")
            o.content_dir = value("a folder");
        else if (a == "--opener")
            o.opener = value("a program");
        else if (a == "--java") {
            const std::string v = value("emulation or jvm");
            if (v != "emulation" && v != "jvm")
                throw UsageError(fmt::format("--java expects emulation or jvm; got '{}'", v));
            o.java_jvm = v == "jvm";
        } else if (a == "--insets") {
            const std::string v = value("T,B,L,R");
            auto parts = split_insets(v);
            if (!parts)
                throw UsageError(
                    fmt::format("--insets expects T,B,L,R: four whole numbers of pixels from 0 to {} "
                                "(top, bottom, left, right; e.g. 63,126,0,0); got '{}'",
                                max_inset, v));
            o.insets = *parts;
        } else if (a == "--font-scale") {
            const std::string v = value("a number from 0.85 to 2");
            const auto f = engine::parse_decimal(v);
            if (!f || *f < engine::min_font_scale - 1e-6 || *f > engine::max_font_scale + 1e-6)
                throw UsageError(
                    fmt::format("--font-scale expects a number from {} to {} (1 is the default text size); got '{}'",
                                engine::min_font_scale, engine::max_font_scale, v));
            o.font_scale = float(*f);
        } else if (ads)
            o.ads_flags.emplace_back(a, value("a value"));
        else
            o.desktop_flags.emplace_back(a, value("a value"));
    }
    try {
        adsim::parse_ads_flags(o.ads_flags);
    } catch (const std::invalid_argument& e) {
        throw UsageError(e.what());
    }
    if (o.help || o.version) return o;
    if (actions_given && !o.monkey_seed) throw UsageError("--monkey-actions goes with --monkey SEED");
    if (screenshots_given && !o.monkey_seed) throw UsageError("--monkey-screenshots goes with --monkey SEED");
    if (o.monkey_seed) {
        if (!o.headless) throw UsageError("--monkey runs only with --headless");
        if (!o.script.empty()) throw UsageError("--monkey writes its own session; it takes no --script");
        if (o.data_dir || o.gallery_dir)
            throw UsageError(
                "--monkey makes fresh data and gallery folders for every run; it takes no --data or --gallery");
        if (o.trace)
            throw UsageError(
                "--monkey prints a report of its own; run the session it prints with --trace to see a trace");
        return o;
    }
    if (o.headless && o.script.empty())
        throw UsageError("--headless expects --script FILE (or - for standard input), or --monkey SEED");
    if (!o.headless && !o.script.empty()) throw UsageError("--script runs only with --headless");
    return o;
}

}  // namespace hosts
