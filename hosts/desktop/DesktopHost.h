#pragma once

// The desktop host: the app in a resizable SDL2 window shaped like a phone, on a real
// monotonic clock. Frames run only when something is due (input, posted work, a routine
// deadline, a condition wait, a scene change settling); the window redraws only when
// something visible changed, and the host sleeps in between.

#include "hosts/desktop/DesktopOptions.h"

namespace hosts::desktop {

// Runs until the window is closed or the app quits. 0 on a normal end; 2 when no window or
// fonts could be had, or the app's data is broken (with a message on standard error).
int run_desktop(const DesktopOptions& options);

}  // namespace hosts::desktop
