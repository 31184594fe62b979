/*
 * Connects an SDL window to the accessibility bridge in both directions. Outward, place() gathers
 * the window's position, size, scale and focus and sends them when they differ from what was last
 * sent; start(), origin changes and window events all lead there. Inward, the bridge's callbacks
 * pass actions to the host's handler and push an SDL event that ends the event wait.
 */
#include "hosts/desktop/atspi/AccessibilityHook.h"

namespace hosts::desktop {

AccessibilityHook::AccessibilityHook(SDL_Window* window)
    : window_(window),
      bridge_(
          [this](std::uint64_t id, engine::AccessibleAction action) {
              // Read at call time, so the handler may be set after construction; until then
              // actions are dropped.
              if (activate_) activate_(id, action);
          },
          [this] {
              // Only ends the host's wait: the activation itself is in engine::MainQueue.
              SDL_Event event{};
              event.type = wake_event_;
              SDL_PushEvent(&event);
          }) {}

bool AccessibilityHook::start() {
    if (running()) return true;
    Uint32 type = SDL_RegisterEvents(1);
    // SDL returns this value when no event numbers are left; the default SDL_USEREVENT then stays
    // in use.
    if (type != Uint32(-1)) wake_event_ = type;
    if (!bridge_.start()) return false;
    // Forgets what an earlier run was sent, so place() compares against a fresh default. It must
    // follow the bridge's start, because place() does nothing while the bridge is not running.
    placed_ = {};
    place();
    return true;
}

void AccessibilityHook::set_screen_origin(int x, int y) {
    if (x == origin_x_ && y == origin_y_) return;
    origin_x_ = x;
    origin_y_ = y;
    place();
}

void AccessibilityHook::handle(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT && event.window.windowID == SDL_GetWindowID(window_)) place();
}

void AccessibilityHook::place() {
    if (!running()) return;
    atspi::AccessiblePlacement p;
    SDL_GetWindowPosition(window_, &p.window_x, &p.window_y);
    SDL_GetWindowSize(window_, &p.window_w, &p.window_h);
    int pixels_w = 0, pixels_h = 0;
    SDL_GetWindowSizeInPixels(window_, &pixels_w, &pixels_h);
    // A window 800 wide with 1600 output pixels gives 0.5, so an origin at pixel 100 lands at 50.
    // A width of zero falls back to 1.
    p.scale = pixels_w > 0 ? double(p.window_w) / pixels_w : 1.0;
    p.screen_x = origin_x_ * p.scale;
    p.screen_y = origin_y_ * p.scale;
    p.active = (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
    if (p == placed_) return;
    placed_ = p;
    bridge_.place(p);
}

}  // namespace hosts::desktop
