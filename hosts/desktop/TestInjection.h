#pragma once

// What tests inject into the window on a schedule of real time since start (--inject-tap,
// --inject-resize, --inject-minimise): a tap becomes the mouse events a click makes, so it takes
// the window's own pointer path; a resize resizes the window as a person dragging its corner does;
// a minimise is the window events of the window minimised and restored.

#include <SDL.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "hosts/desktop/DesktopOptions.h"

namespace hosts::desktop {

class TestInjection {
public:
    TestInjection(const DesktopOptions& options, SDL_Window* window);

    // Where a tap goes, in window coordinates; none when it cannot be made (its object is not
    // in view: the host says so).
    using Locate = std::function<std::optional<std::pair<int, int>>(const InjectedTap& tap, double now)>;

    // Pushes the mouse events of the taps due by `now`.
    void push_due_taps(double now, const Locate& locate);
    // Makes the resizes due by `now`, and pushes the window events due by then.
    void push_due_resizes(double now);
    void push_due_window_events(double now);

    // When the next of them is due; infinity when none is left.
    double next_due() const;
    double next_window_event() const;

private:
    SDL_Window* window_;
    std::vector<InjectedTap> taps_;  // each list by time
    std::vector<InjectedResize> resizes_;
    std::vector<std::pair<double, Uint8>> window_events_;
    std::size_t next_tap_ = 0, next_resize_ = 0, next_window_event_ = 0;
};

}  // namespace hosts::desktop
