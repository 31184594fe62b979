#pragma once

// The SDL set-up of the window: the video subsystem with the hints the app wants, a resizable
// high-DPI window shaped like a phone with the app's icon, and a renderer (accelerated, else
// software). SDL is shut down when it goes.

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "hosts/desktop/DisplayCheck.h"

namespace hosts::desktop {

struct WindowError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class SdlWindow {
public:
    // A window `width` x `height` points large (0 x 0: 9:16, fitting the display's usable part)
    // on one of `video`'s drivers, with the icon of a BMP file when one is given. Throws
    // WindowError saying what cannot be had.
    SdlWindow(const VideoDrivers& video, int width, int height, const std::string& icon_bmp);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace hosts::desktop
