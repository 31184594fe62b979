#pragma once

// Where the app's screen is on the desktop, so the tree's bounds (pixels of the app's screen)
// become desktop coordinates for a screen reader's highlight and mouse review.

namespace hosts::desktop::atspi {

struct AccessiblePlacement {
    // The window's client area on the desktop, in desktop pixels.
    int window_x = 0, window_y = 0, window_w = 0, window_h = 0;
    // The app screen's top-left corner inside the window, in desktop pixels, and desktop pixels
    // per app-screen pixel (below 1 on a high-density display, where the screen has more pixels).
    double screen_x = 0, screen_y = 0, scale = 1;
    bool active = false;  // the window has the keyboard focus
    friend bool operator==(const AccessiblePlacement&, const AccessiblePlacement&) = default;
};

}  // namespace hosts::desktop::atspi
