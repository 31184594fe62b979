#pragma once

// The window and everything that draws or measures text (SDL, fonts, shaping, images) live in a
// module of their own, libmodshelf_display.so (platform/Modules.h), that the executable loads
// when a window opens or a headless session starts (its screen is laid out as the window's is):
// the other uses of the executable (--help, --version, bad flags) never load those libraries.
// The engine, the services and the app stay in the executable, which exports them to the
// module, so there is one of each.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/AccessibleTree.h"
#include "engine/Announcer.h"
#include "hosts/common/DrawingMemory.h"

namespace services::adsim {
class Simulator;
}

namespace hosts::desktop {
struct DesktopOptions;
}
namespace platform {
class Object;
}
namespace services::adsim {
class Simulator;
}

namespace hosts::common {

struct DisplayModuleError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What the module offers, as its entry function hands it over.
struct DisplayFunctions {
    int (*run_desktop)(const desktop::DesktopOptions& options);
    void (*set_font_dir)(std::string dir);
    // A headless session's screen (hosts/screen/HeadlessScreen.h): started for the session's app
    // ("" or why it cannot be: no fonts), then following it after each frame and command.
    std::string (*start_screen)(services::adsim::Simulator* simulator);
    void (*follow_screen)();
    std::string (*press)(platform::Object& object);
    std::string (*tap_refusal)(platform::Object& object);
    std::string (*scroll)(platform::Object& object, float dy);
    std::string (*screenshot)(const std::string& png_path);
    engine::AccessibleTree (*accessibility)();
    std::string (*key)(const std::string& name);
    // "" when an image file decodes whole, else why not.
    std::string (*image_problem)(const std::string& path);
    // What the screenshots' drawing keeps between shots.
    DrawingMemory (*screenshot_memory)();
    // What a listener heard so far.
    engine::Heard (*announcements)();
    // The pointer went down: the focus ring goes.
    void (*pointer_used)();
    // Share on the desktop: the share sheet opens with the text.
    void (*open_share)(const std::string& text);
    // The back key: true when the screen takes it (the share sheet, a full-screen ad).
    bool (*back)();
};

// The C name of the entry function: `const DisplayFunctions* modshelf_display_functions()`.
inline constexpr const char* display_entry_name = "modshelf_display_functions";
inline constexpr const char* display_module_file = "libmodshelf_display.so";

// Loads the module on first use. Throws DisplayModuleError saying why it cannot be loaded.
const DisplayFunctions& display_functions();
// The module's functions once it is loaded; null before.
const DisplayFunctions* loaded_display_functions();
// For a program that links the drawing code itself (the look checks): its own functions serve
// in place of the module's, which is then never loaded.
void provide_display_functions(const DisplayFunctions& functions);

}  // namespace hosts::common
