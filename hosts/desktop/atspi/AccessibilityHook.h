#pragma once

// The window's side of the accessibility bridge (atspi/AtspiBridge.h): tells it where the app's
// screen is on the desktop and whether the window has the keyboard focus, and brings actions a
// screen reader invokes back to the host's thread, waking the event loop with an SDL event.
//
//   AccessibilityHook a11y(window);
//   a11y.on_activate([&](std::uint64_t id, auto action) { /* tap or scroll that node */ });
//   a11y.start();                                  // false: no screen reader to serve
//   a11y.set_screen_origin(screen.x, screen.y);    // whenever the display changes
//   a11y.handle(event);                            // every SDL event
//   if (a11y.running() && tree changed) a11y.update(tree);
//   a11y.announce(announcement);                  // what engine::Announcer says
//
// All of it on the host's thread.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/AccessibleTree.h"
#include "hosts/desktop/atspi/AtspiBridge.h"

namespace hosts::desktop {

class AccessibilityHook {
public:
    using Activate = std::function<void(std::uint64_t id, engine::AccessibleAction action)>;

    explicit AccessibilityHook(SDL_Window* window);

    // Runs on the host's thread as the frame drains engine::MainQueue, with the id of the
    // node whose action was invoked, and the action; that node may have left the tree since.
    void on_activate(Activate activate) { activate_ = std::move(activate); }
    // False, having printed nothing, when no screen reader can be served: the host then need
    // build no tree.
    bool start();
    void stop() { bridge_.stop(); }
    bool running() const { return bridge_.running(); }

    // The app's screen's top-left corner in the window, in output pixels (the renderer's).
    void set_screen_origin(int x, int y);
    // Follows the window's moves, size and focus.
    void handle(const SDL_Event& event);
    // A new tree, and what the screen said as it came.
    void update(engine::AccessibleTree tree, std::vector<engine::Announcement> said = {}) {
        bridge_.update(std::move(tree), std::move(said));
    }
    // Spoken without moving the focus: a toast, a completed install.
    void announce(engine::Announcement said) { bridge_.announce(std::move(said)); }

private:
    void place();

    SDL_Window* window_;
    Uint32 wake_event_ = SDL_USEREVENT;
    Activate activate_;
    atspi::AtspiBridge bridge_;
    int origin_x_ = 0, origin_y_ = 0;
    atspi::AccessiblePlacement placed_;
};

}  // namespace hosts::desktop
