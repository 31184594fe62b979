// The entry of modshelf-display.so (hosts/common/DisplayModule.h).

#include "hosts/common/DisplayModule.h"
#include "hosts/desktop/DesktopHost.h"
#include "hosts/render/ImageDecode.h"
#include "hosts/render/Offscreen.h"
#include "hosts/render/SharedDrawing.h"

extern "C" __attribute__((visibility("default"))) const hosts::display::Functions* modshelf_display_functions() {
    static const hosts::display::Functions functions{
        &hosts::desktop::run_desktop,     &hosts::render::set_font_dir, &hosts::render::screenshot,
        &hosts::render::accessibility,    &hosts::render::key,          &hosts::render::image_problem,
        &hosts::render::screenshot_memory};
    return &functions;
}
