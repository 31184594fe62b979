#pragma once

// The one density rule of both hosts: a display known only by its size (a window, a session's
// `display W H`) has the density a phone of that size has, its short side 411 dp, within the
// densities the app is laid out for. Only a density given outright can fall outside them, and
// that is refused.

#include "engine/ScreenShape.h"

namespace hosts::common {

// Pixels per dp the app is laid out for.
inline constexpr float min_density = 0.5f, max_density = 8;

// The density implied by a display of that size: its app screen's short side is 411 dp, clamped
// into min_density to max_density.
float implied_density(int width, int height);

// Sets the display's size in pixels (at least 1 each) and the density it implies; insets and the
// text size stay.
void set_display_size(engine::Display& display, int width, int height);

}  // namespace hosts::common
