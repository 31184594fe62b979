#pragma once

// The window and everything that draws (SDL, fonts, shaping, images) live in a module of their
// own, libmodshelf_display.so (platform/Modules.h), that the executable loads the first
// time a window opens or a screenshot is taken: a headless session that draws nothing never
// loads those libraries.
// The engine, the services and the app stay in the executable, which exports them to the
// module, so there is one of each.

#include <cstddef>
#include <stdexcept>
#include <string>

#include "engine/AccessibleTree.h"

namespace services::adsim {
class Simulator;
}

namespace hosts::desktop {
struct DesktopOptions;
}

namespace hosts::common {

struct DisplayModuleError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What the module offers, as its entry function hands it over.
struct DisplayFunctions {
    int (*run_desktop)(const desktop::DesktopOptions& options);
    void (*set_font_dir)(std::string dir);
    // The simulator whose ads screenshots, the accessibility tree and keys show above the scene.
    void (*set_ad_simulator)(services::adsim::Simulator* simulator);
    std::string (*screenshot)(const std::string& png_path);
    engine::AccessibleTree (*accessibility)();
    std::string (*key)(const std::string& name);
    // "" when an image file decodes whole, else why not.
    std::string (*image_problem)(const std::string& path);
    // Bytes the screenshots keep cached between shots.
    std::size_t (*screenshot_cache_bytes)();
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
