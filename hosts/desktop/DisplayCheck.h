#pragma once

// Whether this environment has a display to open a window on, decided before SDL starts, so
// that SDL never falls back to a video driver that draws nowhere.

#include <string>

namespace hosts::desktop {

struct VideoDrivers {
    std::string drivers;  // for SDL's video-driver hint, comma-separated; "" when there is none
    std::string display;  // what the environment names, for messages ("DISPLAY=:0")
    std::string problem;  // why no window can be opened, or ""
};

// The driver SDL_VIDEODRIVER asks for, else those of the display servers that DISPLAY and
// WAYLAND_DISPLAY name. Null or empty values count as unset.
VideoDrivers choose_video_drivers(const char* sdl_videodriver, const char* display, const char* wayland_display);

// The way out that every no-window message ends with.
extern const char* const without_a_window;

}  // namespace hosts::desktop
