#pragma once

// The app's own marks: the app icon (a block resting on a shelf) and the splash art of the two
// splash screens, both in the theme's teal and pink on a dark teal.

#include "tools/imagegen/Canvas.h"

namespace imagegen {

// 512x512, a rounded square with transparent corners.
Canvas make_app_icon();
// 1080x1920, the splash screens' background: blocks drifting at its edges, its middle calm for
// the art and the titles. Drawn to cover screens of any shape.
Canvas make_splash_backdrop();
// 1080x760, transparent around the shelf with its blocks in a soft glow: the splash's art.
Canvas make_splash_shelf();

}  // namespace imagegen
