// modshelf: the app in a desktop window, or headless with a session script.

#include <fmt/format.h>

#include <iostream>
#include <memory>

#include "engine/SceneLoader.h"
#include "hosts/common/AppEnvironment.h"
#include "hosts/common/DisplayModule.h"
#include "hosts/common/Options.h"
#include "hosts/desktop/DesktopOptions.h"
#include "hosts/headless/Session.h"
#include "hosts/headless/monkey/Monkey.h"

namespace {

// What sessions ask of the drawing module, which is loaded when the session starts: its screen
// is laid out, read and hit as the window's is.
hosts::headless::Session::Screen drawn_screen(const std::string& font_dir) {
    // Each callback below holds its own copy of `display`, so the flag is shared between them:
    // whichever runs first sets the font folder, and the others see that it is done. Nothing here
    // calls display() while the screen is being put together.
    auto fonts_set = std::make_shared<bool>(false);
    auto display = [font_dir, fonts_set]() -> const hosts::common::DisplayFunctions& {
        const auto& functions = hosts::common::display_functions();
        if (!*fonts_set) functions.set_font_dir(font_dir);  // they lay out text
        *fonts_set = true;
        return functions;
    };
    hosts::headless::Session::Screen screen;
    // The module reports failure as text, with "" for success. Throwing turns it into the
    // exception main() reports with exit status 2.
    screen.start = [display](services::adsim::Simulator* simulator) {
        if (const std::string error = display().start_screen(simulator); !error.empty())
            throw hosts::common::DisplayModuleError(error);
    };
    screen.follow = [display] { display().follow_screen(); };
    screen.press = [display](platform::Object& o) { return display().press(o); };
    screen.tap_refusal = [display](platform::Object& o) { return display().tap_refusal(o); };
    screen.scroll = [display](platform::Object& o, float dy) { return display().scroll(o, dy); };
    screen.screenshot = [display](const std::string& file) { return display().screenshot(file); };
    screen.accessibility = [display] { return display().accessibility(); };
    screen.key = [display](const std::string& key) { return display().key(key); };
    screen.announcements = [display] { return display().announcements(); };
    screen.pointer = [display] { display().pointer_used(); };
    screen.back = [display] { return display().back(); };
    screen.open_share = [display](const std::string& text) { display().open_share(text); };
    return screen;
}

int run_headless(const hosts::common::Options& options, const std::string& font_dir) {
    // A script file is read whole, so a broken one runs nothing; standard input runs as it comes.
    const bool streamed = options.script == "-";
    std::vector<hosts::headless::Command> commands;
    if (!streamed)
        commands = hosts::headless::parse_session(hosts::headless::read_session_file(options.script), options.script);
    // Declared before the session, so it is destroyed after it; the session works on this
    // environment to its end. The app is launched before the first command runs.
    hosts::common::AppEnvironment env(options, true);
    env.runtime().launch();
    hosts::headless::Session session(env, std::cout, drawn_screen(font_dir));
    // The session's result becomes the exit status of the program.
    return streamed ? session.run(std::cin, "stdin") : session.run(commands);
}

}  // namespace

// Picks one way to run and turns its result into the exit status. The four exception types caught
// below end with a message on standard error and status 2; help and version give 0.
int main(int argc, char** argv) {
    try {
        const hosts::common::Options options =
            hosts::common::parse_options(std::vector<std::string>(argv + 1, argv + argc));
        // Help and version are answered before desktop_options() runs, so a setting it would
        // refuse does not keep the text from being shown.
        if (options.help) {
            std::cout << hosts::common::usage();
            return 0;
        }
        if (options.version) {
            std::cout << hosts::common::version();
            return 0;
        }
        // Every flag is checked before any host starts.
        const auto desktop = hosts::desktop::desktop_options(options);
        // Tested before `headless`, so a seed decides the mode even when both are set. The seed is
        // optional, so 0 counts as given. On Linux, /proc/self/exe leads to the running program
        // itself.
        if (options.monkey_seed) {
            hosts::headless::monkey::Monkey monkey(options, drawn_screen(desktop.font_dir), "/proc/self/exe",
                                                   std::cout);
            return monkey.run(*options.monkey_seed, int(options.monkey_actions));
        }
        // A headless run takes only the font folder from the desktop options, for the screen its
        // session lays out.
        if (options.headless) return run_headless(options, desktop.font_dir);
        return hosts::common::display_functions().run_desktop(desktop);
    } catch (const hosts::common::DisplayModuleError& e) {
        std::cerr << "modshelf: " << e.what() << "\n";
        return 2;
    } catch (const hosts::common::UsageError& e) {
        std::cerr << "modshelf: " << e.what() << "\n";
        return 2;
    } catch (const hosts::headless::ScriptError& e) {
        std::cerr << "modshelf: session script: " << e.what() << "\n";
        return 2;
    } catch (const engine::SceneError& e) {
        // In a headless run the AppEnvironment constructor checks the scenes before launch(), so a
        // fault found there ends the program before the app has started.
        std::cerr << "modshelf: broken scene data: " << e.what() << "\n";
        return 2;
    }
}
