#include "hosts/common/Options.h"

#include <fmt/format.h>

#include "engine/EnumNames.h"

namespace hosts {

namespace {
// Flags of the desktop host that take a value; it validates them itself.
const char* const desktop_value_flags[] = {"--font-dir",          "--window-size", "--inject-tap",  "--quit-after",
                                           "--quit-after-frames", "--redraw",      "--window-shot", "--quit-report"};
}  // namespace

std::string usage() {
    return "usage: modshelf [--headless --script FILE|-] [options]\n"
           "  --headless            run without a window (sessions, screenshots)\n"
           "  --script FILE|-       session script to run headless (- reads standard input)\n"
           "  --trace               print every effect of the app as it happens\n"
           "  --language NAME       system language (English, Russian, Spanish, Portuguese, Arabic, ...)\n"
           "  --platform NAME       runtime platform (Android, WindowsEditor, LinuxPlayer, ...)\n"
           "  --data DIR            persistent data folder\n"
           "  --gallery DIR         gallery root (albums are folders in it)\n"
           "  --assets DIR          streaming-assets folder (packs and skins)\n"
           "  --content DIR         scenes and images (default: assets beside the executable)\n"
           "  --opener CMD          program that opens delivered content (default xdg-open)\n"
           "  --ads-NAME VALUE      ad simulator settings (see README)\n"
           "  --font-dir DIR        fonts for the desktop window (default: found via fontconfig)\n"
           "  --window-size WxH     desktop window size in pixels (default: fits the display)\n"
           "  --inject-tap X,Y@S    desktop: tap canvas point X,Y (or /Object/Path) S seconds after start\n"
           "  --quit-after S        desktop: quit after S seconds of real time\n"
           "  --quit-after-frames N desktop: quit after N drawn frames\n"
           "  --redraw always|changes  desktop: redraw every frame, or only on visible changes (default)\n"
           "  --window-shot FILE    desktop: save the last frame of the window as PNG on quit\n"
           "  --quit-report PATHS   desktop: on quit print shown/hidden for each comma-separated object path\n"
           "  --help                this text\n";
}

Options parse_options(const std::vector<std::string>& args) {
    Options o;
    auto value = [&](std::size_t& i, const std::string& flag, const char* what) -> std::string {
        if (i + 1 >= args.size() || (args[i + 1].size() > 1 && args[i + 1].rfind("--", 0) == 0))
            throw UsageError(fmt::format("{} expects {}", flag, what));
        return args[++i];
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless")
            o.headless = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--trace")
            o.trace = true;
        else if (a == "--script")
            o.script = value(i, a, "a session file or - for standard input");
        else if (a == "--language") {
            const std::string v = value(i, a, "a language name such as English or Arabic");
            o.language = engine::system_language_named(v);
            if (!o.language)
                throw UsageError(fmt::format("--language expects one of {}; got '{}'", engine::system_language_names(), v));
        } else if (a == "--platform") {
            const std::string v = value(i, a, "a platform name such as Android");
            o.platform = engine::platform_named(v);
            if (!o.platform)
                throw UsageError(fmt::format("--platform expects one of {}; got '{}'", engine::platform_names(), v));
        } else if (a == "--data")
            o.data_dir = value(i, a, "a folder");
        else if (a == "--gallery")
            o.gallery_dir = value(i, a, "a folder");
        else if (a == "--assets")
            o.assets_dir = value(i, a, "a folder");
        else if (a == "--content")
            o.content_dir = value(i, a, "a folder");
        else if (a == "--opener")
            o.opener = value(i, a, "a program");
        else if (a.rfind("--ads-", 0) == 0)
            o.ads_flags.emplace_back(a, value(i, a, "a value"));
        else {
            bool desktop = false;
            for (const char* f : desktop_value_flags)
                if (a == f) {
                    o.desktop_flags.emplace_back(a, value(i, a, "a value"));
                    desktop = true;
                }
            if (!desktop) throw UsageError(fmt::format("unknown flag '{}'; see modshelf --help", a));
        }
    }
    if (o.headless && o.script.empty()) throw UsageError("--headless expects --script FILE (or - for standard input)");
    if (!o.headless && !o.script.empty()) throw UsageError("--script runs only with --headless");
    return o;
}

}  // namespace hosts
