#pragma once

// The window for a player who uses a screen reader or a keyboard: the accessibility tree of what
// it shows, kept current on the accessibility bus (when one is there), with what the screen says
// announced (engine/Announcer.h); the keyboard's focus through its controls (Tab, Shift+Tab, the
// arrows, Page Up and Page Down scrolling) with its ring drawn, and Enter or Space, or a screen
// reader's action, doing what a tap does.

#include <SDL.h>

#include <cstdint>

#include "engine/Runtime.h"
#include "hosts/desktop/atspi/AccessibilityHook.h"
#include "hosts/render/SceneRenderer.h"
#include "hosts/screen/AppScreen.h"

namespace hosts::desktop {

class AccessibleWindow {
public:
    // The tree and the focus are `screen`'s, which the host lays out.
    AccessibleWindow(SDL_Window* window, engine::Runtime& runtime, screen::AppScreen& screen);

    // Joins the accessibility bus, when one can be reached; prints nothing when none can.
    void start() { hook_.start(); }
    // Every SDL event: the window's moves, size and focus.
    void handle(const SDL_Event& event) { hook_.handle(event); }

    // After a layout: reads the screen anew; the focus follows it, the bus hears what changed, and
    // what the screen says is announced.
    void refresh();
    // A key pressed: true when it is the keyboard's to act on (Tab, the arrows, Page Up and Down,
    // Enter, Space), and `redraw` tells whether the screen changed with it.
    bool key(const SDL_Keysym& key, bool& redraw);
    // The pointer is used: the focus ring goes until a key shows it again.
    void pointer_used() { screen_.pointer_used(); }
    // Draws the focus ring, when a key has shown it.
    void draw(render::SceneRenderer& renderer) const;

private:
    engine::Runtime& rt_;
    screen::AppScreen& screen_;
    AccessibilityHook hook_;
    engine::AccessibleTree sent_;  // the tree the bus heard last
};

}  // namespace hosts::desktop
