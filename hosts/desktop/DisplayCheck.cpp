/*
 * Chooses the SDL video drivers to try from three values the caller passes in, without starting
 * SDL or reading the environment itself. A set SDL_VIDEODRIVER wins outright; otherwise each
 * display server that is named adds its driver, and `problem` is filled only when the list stays
 * empty.
 */
#include "hosts/desktop/DisplayCheck.h"

namespace hosts::desktop {

const char* const without_a_window =
    "./run writes screenshots of every screen instead, and --headless --script FILE runs a session without a window";

namespace {
bool set(const char* v) { return v && *v; }
}  // namespace

VideoDrivers choose_video_drivers(const char* sdl_videodriver, const char* display, const char* wayland_display) {
    VideoDrivers v;
    if (set(sdl_videodriver)) {
        v.drivers = sdl_videodriver;
        v.display = std::string("SDL_VIDEODRIVER=") + sdl_videodriver;
        return v;
    }
    // SDL's own order: X11 first, then Wayland.
    if (set(display)) {
        v.drivers = "x11";
        v.display = std::string("DISPLAY=") + display;
    }
    // With both servers named, `drivers` becomes "x11,wayland" and `display` reads like
    // "DISPLAY=:0 or WAYLAND_DISPLAY=wayland-0".
    if (set(wayland_display)) {
        v.drivers += v.drivers.empty() ? "wayland" : ",wayland";
        v.display += (v.display.empty() ? "WAYLAND_DISPLAY=" : " or WAYLAND_DISPLAY=") + std::string(wayland_display);
    }
    if (v.drivers.empty())
        v.problem =
            std::string("no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); ") + without_a_window;
    return v;
}

}  // namespace hosts::desktop
