// The entry of modshelf-display.so (hosts/common/DisplayModule.h).

#include <stdexcept>

#include "hosts/common/DisplayModule.h"
#include "hosts/desktop/DesktopHost.h"
#include "hosts/render/ImageDecode.h"
#include "hosts/render/Offscreen.h"
#include "hosts/render/SharedDrawing.h"
#include "hosts/screen/HeadlessScreen.h"

namespace {

using hosts::screen::HeadlessScreen;

// Failure travels as text: an empty result means the screen started, otherwise it is the font
// error's message. Exceptions of other types are not caught here and pass on to the caller.
std::string start_screen(services::adsim::Simulator* simulator) {
    try {
        HeadlessScreen::start(simulator);
        return "";
    } catch (const hosts::render::FontError& e) {
        return e.what();
    }
}

// The screen a session started: each call below comes after start_screen succeeded.
HeadlessScreen& screen() {
    // Turns a call made out of order into an exception instead of a dereference of a null pointer.
    if (!HeadlessScreen::current()) throw std::logic_error("the headless screen is used before a session started it");
    return *HeadlessScreen::current();
}

}  // namespace

// C linkage keeps the symbol name unmangled so that it can be looked up by that name, and default
// visibility exports it even if the library is built with hidden symbols. The table is static, so
// the returned pointer stays valid while the module is loaded.
extern "C" __attribute__((visibility("default"))) const hosts::common::DisplayFunctions* modshelf_display_functions() {
    // The entries are matched to the fields by position, so their order must follow the
    // declaration of DisplayFunctions; two with the same signature could be swapped without a
    // compile error. The lambdas look the screen up on each call, so the table can be handed out
    // before a session has started one.
    static const hosts::common::DisplayFunctions functions{
        &hosts::desktop::run_desktop,
        &hosts::render::set_font_dir,
        &start_screen,
        [] { screen().follow(); },
        [](platform::Object& o) { return screen().press(o); },
        [](platform::Object& o) { return screen().tap_refusal(o); },
        [](platform::Object& o, float dy) { return screen().scroll(o, dy); },
        [](const std::string& png_path) { return screen().screenshot(png_path); },
        [] { return screen().accessibility(); },
        [](const std::string& name) { return screen().key(name); },
        &hosts::render::image_problem,
        &hosts::render::screenshot_memory,
        [] { return screen().announcements(); },
        [] { screen().pointer_used(); },
        [](const std::string& text) { screen().open_share(text); },
        [] { return screen().back(); }};
    return &functions;
}
