// The entry of modshelf-display.so (hosts/common/DisplayModule.h).

#include "hosts/common/DisplayModule.h"
#include "hosts/desktop/DesktopHost.h"
#include "hosts/render/ImageDecode.h"
#include "hosts/render/Offscreen.h"
#include "hosts/render/SharedDrawing.h"

extern "C" __attribute__((visibility("default"))) const hosts::common::DisplayFunctions* modshelf_display_functions() {
    static const hosts::common::DisplayFunctions functions{
        &hosts::desktop::run_desktop,  &hosts::render::set_font_dir,           &hosts::render::set_ad_simulator,
        &hosts::render::screenshot,    &hosts::render::accessibility,          &hosts::render::key,
        &hosts::render::image_problem, &hosts::render::screenshot_cache_bytes, &hosts::render::follow,
        &hosts::render::announcements, &hosts::render::pointer_used,           &hosts::render::open_share,
        &hosts::render::back};
    return &functions;
}
