#pragma once

// The app's own marks: the app icon (a block resting on a shelf) and the splash art behind the
// two splash screens, both in the theme's teal and pink on a dark teal.

#include "tools/imagegen/Canvas.h"

namespace imagegen {

// 512x512, a rounded square with transparent corners.
Canvas make_app_icon();
// 1080x1920, the full splash screen; its middle band stays calm for the title and subtitle.
Canvas make_splash_art();

}  // namespace imagegen
