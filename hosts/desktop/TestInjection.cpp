/*
 * Turns the scheduled taps, resizes and minimise spans of the options into SDL events and window
 * calls. The constructor sorts each list by time; after that a cursor per list only moves forward,
 * so an entry is consumed once, by the first push call whose `now` has reached it. The due-time
 * queries read the same cursors, which lets the host sleep until the next entry and then push it.
 */
#include "hosts/desktop/TestInjection.h"

#include <algorithm>
#include <limits>

namespace hosts::desktop {

namespace {

// Infinity loses every std::min against a finite time, so an exhausted list drops out of the
// minimum in next_due().
constexpr double never = std::numeric_limits<double>::infinity();

}  // namespace

TestInjection::TestInjection(const DesktopOptions& options, SDL_Window* window)
    : window_(window), taps_(options.taps), resizes_(options.resizes) {
    // The cursors rely on this order: a push loop stops at the first entry that is not due.
    // Entries with equal times keep the order of the options.
    std::stable_sort(taps_.begin(), taps_.end(), [](auto& a, auto& b) { return a.at < b.at; });
    std::stable_sort(resizes_.begin(), resizes_.end(), [](auto& a, auto& b) { return a.at < b.at; });
    // A minimise at 3 lasting 2 seconds becomes two entries, minimised at 3 and restored at 5.
    // They are sorted afterwards, so overlapping spans interleave by time.
    for (const auto& m : options.minimise) {
        window_events_.emplace_back(m.at, SDL_WINDOWEVENT_MINIMIZED);
        window_events_.emplace_back(m.at + m.seconds, SDL_WINDOWEVENT_RESTORED);
    }
    std::stable_sort(window_events_.begin(), window_events_.end(), [](auto& a, auto& b) { return a.first < b.first; });
}

void TestInjection::push_due_taps(double now, const Locate& locate) {
    while (next_tap_ < taps_.size() && taps_[next_tap_].at <= now) {
        // The cursor moves on before the result is checked, so a tap that cannot be placed is
        // dropped, not tried again on the next call.
        const std::optional<std::pair<int, int>> at = locate(taps_[next_tap_++], now);
        if (!at) continue;
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.windowID = SDL_GetWindowID(window_);
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = at->first;
            e.button.y = at->second;
            SDL_PushEvent(&e);
        }
    }
}

void TestInjection::push_due_resizes(double now) {
    while (next_resize_ < resizes_.size() && resizes_[next_resize_].at <= now) {
        const InjectedResize& r = resizes_[next_resize_++];
        SDL_SetWindowSize(window_, r.width, r.height);
    }
}

void TestInjection::push_due_window_events(double now) {
    while (next_window_event_ < window_events_.size() && window_events_[next_window_event_].first <= now) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window_);
        e.window.event = window_events_[next_window_event_++].second;
        SDL_PushEvent(&e);
    }
}

double TestInjection::next_due() const {
    double due = next_window_event();
    if (next_tap_ < taps_.size()) due = std::min(due, taps_[next_tap_].at);
    if (next_resize_ < resizes_.size()) due = std::min(due, resizes_[next_resize_].at);
    return due;
}

double TestInjection::next_window_event() const {
    return next_window_event_ < window_events_.size() ? window_events_[next_window_event_].first : never;
}

}  // namespace hosts::desktop
