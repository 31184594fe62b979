/*
 * Acquires SDL, the window and the renderer in that order and releases them in reverse. A
 * constructor that throws never gets its destructor run, so each failing step undoes the earlier
 * ones itself before throwing.
 */
#include "hosts/desktop/SdlWindow.h"

#include <algorithm>

namespace hosts::desktop {

SdlWindow::SdlWindow(const VideoDrivers& video, int width, int height, const std::string& icon_bmp) {
    // The driver hint has to be set before SDL_Init, which is where SDL picks its video driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, video.drivers.c_str());
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Lets the click that brings the window into focus count as a press too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        // Copied before the clean-up, since later SDL calls may change the error text.
        const std::string error = SDL_GetError();
        SDL_Quit();
        throw WindowError("cannot open a window on " + video.display + " (" + error + "); " + without_a_window);
    }
    int w = width, h = height;
    if (!w) {
        // These bounds stay in place if the display query fails: 90% of 1024 gives a height of 921
        // and, at 9:16, a width of 518.
        SDL_Rect usable{0, 0, 1280, 1024};
        SDL_GetDisplayUsableBounds(0, &usable);
        h = std::clamp(int(usable.h * 0.9), 480, 1920);
        w = h * 9 / 16;
    }
    window_ = SDL_CreateWindow("ModShelf", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        const std::string error = SDL_GetError();
        SDL_Quit();
        throw WindowError("cannot open a window: " + error);
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_Quit();
        throw WindowError("cannot draw into the window: " + error);
    }
    // At the size window systems draw it, ready to use without decoding.
    if (!icon_bmp.empty()) {
        // An icon that cannot be loaded is skipped without an error. SDL keeps its own copy of the
        // image, so the surface can be freed at once.
        if (SDL_Surface* s = SDL_LoadBMP(icon_bmp.c_str())) {
            SDL_SetWindowIcon(window_, s);
            SDL_FreeSurface(s);
        }
    }
}

SdlWindow::~SdlWindow() {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

}  // namespace hosts::desktop
