#pragma once

// The window and everything that draws (SDL, fonts, shaping, images) live in a module of their
// own, libmodshelf_display.so (services/common/Modules.h), that the executable loads the first
// time a window opens or a screenshot is taken: a headless session that draws nothing never
// loads those libraries.
// The engine, the services and the app stay in the executable, which exports them to the
// module, so there is one of each.

#include <cstddef>
#include <stdexcept>
#include <string>

#include "engine/AccessibleTree.h"
#include "hosts/render/CacheUse.h"

namespace hosts::desktop {
struct DesktopOptions;
}

namespace hosts::display {

struct DisplayModuleError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What the module offers, as its entry function hands it over.
struct Functions {
    int (*run_desktop)(const desktop::DesktopOptions& options);
    void (*set_font_dir)(std::string dir);
    std::string (*screenshot)(const std::string& png_path);
    engine::AccessibleTree (*accessibility)();
    std::string (*key)(const std::string& name);
    // "" when an image file decodes whole, else why not.
    std::string (*image_problem)(const std::string& path);
    // What the screenshots' drawing keeps between shots.
    render::DrawingMemory (*screenshot_memory)();
};

// The C name of the entry function: `const Functions* modshelf_display_functions()`.
inline constexpr const char* entry_name = "modshelf_display_functions";
inline constexpr const char* module_file = "libmodshelf_display.so";

// Loads the module on first use. Throws DisplayModuleError saying why it cannot be loaded.
const Functions& functions();
// The module's functions once it is loaded; null before.
const Functions* loaded_functions();

}  // namespace hosts::display
