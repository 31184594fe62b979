/*
 * Decides how long the host may sleep in its event wait and whether a frame is due when it wakes.
 * next_wake() gives the real time of the next frame, and both wait_milliseconds() and frame_due()
 * go by it, so the sleep and the check agree. frame_ran() closes each frame by moving last_frame_
 * and using up the input and settle state. leave_screen() and come_back() bracket a time away, in
 * which background_wake() replaces next_wake().
 */
#include "hosts/desktop/WakeLoop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/MainQueue.h"
#include "services/adsim/Simulator.h"

namespace hosts::desktop {

namespace {

constexpr double frame_step = 1.0 / 60.0;  // frames run at most this often

}  // namespace

WakeLoop::WakeLoop(const DesktopOptions& options, common::AppEnvironment& env, const TestInjection& injection)
    : options_(options),
      env_(env),
      rt_(env.runtime()),
      sim_(env.ad_simulator()),
      injection_(injection),
      start_(SDL_GetPerformanceCounter()) {}

void WakeLoop::start() { start_ = SDL_GetPerformanceCounter(); }

double WakeLoop::now() const {
    return double(SDL_GetPerformanceCounter() - start_) / double(SDL_GetPerformanceFrequency());
}

// Asks for two frames at least; taking the maximum keeps repeated changes from adding up.
void WakeLoop::visible_change() { settle_ = std::max(settle_, 2); }

void WakeLoop::leave_screen() {
    // A second leave without a return keeps the first time, so the whole absence is counted.
    if (away_since_) return;
    away_since_ = now();
}

bool WakeLoop::come_back() {
    if (!away_since_) return false;
    const double back = now();
    env_.spend_in_background(back - *away_since_);
    away_since_.reset();
    last_frame_ = back;
    return true;
}

double WakeLoop::background_wake() const {
    double wake = injection_.next_window_event();
    if (options_.quit_after) wake = std::min(wake, *options_.quit_after);
    return wake;
}

double WakeLoop::next_wake(bool animating) const {
    // Earliest time the 60 per second cap allows; anything pending wakes the host then, not at
    // once.
    const double since = last_frame_ + frame_step;
    if (options_.redraw_always || settle_ > 0 || input_ || rt_.has_condition_waits() || animating ||
        !engine::MainQueue::instance().empty())
        return since;
    // Idle: sleep until the earliest routine deadline, simulated ad report, injected event or
    // quit time; with none of them, until input arrives.
    double wake = injection_.next_due();
    // Converts game time to real time, counted from the last frame: with that frame at 10.0 and
    // rt_.time() at 4.0, a deadline of 4.5 falls at 10.5. A deadline already past gives the last
    // frame's own time.
    auto at_game_time = [&](double t) { return last_frame_ + std::max(0.0, t - rt_.time()); };
    if (auto deadline = rt_.next_deadline()) wake = std::min(wake, at_game_time(*deadline));
    if (sim_)
        if (auto due = sim_->next_due()) wake = std::min(wake, at_game_time(*due));
    if (options_.quit_after) wake = std::min(wake, *options_.quit_after);
    // An overdue deadline still waits for the frame cap.
    return std::max(wake, since);
}

int WakeLoop::wait_milliseconds(bool draw_pending, bool animating) const {
    if (draw_pending && !away_since_) return 0;
    const double wake = away_since_ ? background_wake() : next_wake(animating);
    if (std::isinf(wake)) return -1;
    // Rounded up, as rounding down would end the wait just before the deadline: 16.2 ms becomes
    // 17. The cap of an hour keeps the value within int; the host then merely wakes and asks
    // again.
    return int(std::ceil(std::min(std::max(0.0, wake - now()), 3600.0) * 1000.0));
}

// Half a millisecond of tolerance lets a wait that ended a hair early still count as due.
bool WakeLoop::frame_due(double now, bool animating) const { return now >= next_wake(animating) - 0.0005; }

double WakeLoop::frame_length(double now) const { return std::max(0.0, now - last_frame_); }

void WakeLoop::frame_ran(double now) {
    last_frame_ = now;
    input_ = false;
    if (settle_ > 0) --settle_;
}

}  // namespace hosts::desktop
