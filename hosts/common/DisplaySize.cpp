/*
 * Derives a display's density from its pixel size alone, using the engine's screen shape and phone
 * density rules.
 */
#include "hosts/common/DisplaySize.h"

#include <algorithm>

namespace hosts::common {

float implied_density(int width, int height) {
    engine::Display d;
    // Zero and negative sizes become 1 before the engine computes with them.
    d.width = std::max(1, width);
    d.height = std::max(1, height);
    const engine::ScreenShape screen = engine::screen_of(d);
    return std::clamp(engine::phone_density(screen.width, screen.height), min_density, max_density);
}

void set_display_size(engine::Display& display, int width, int height) {
    display.width = std::max(1, width);
    display.height = std::max(1, height);
    display.density = implied_density(display.width, display.height);
}

}  // namespace hosts::common
