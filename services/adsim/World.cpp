/*
 * Moves the simulated clock and runs what falls due on it. Scheduling expects the lock to be held
 * already. Calls that run events take the lock, release it, then run the report thread, whose
 * events need it.
 */
#include "services/adsim/World.h"

#include <algorithm>

namespace services::adsim {

World::World(platform::TraceSink& trace, platform::Poster post, Settings settings)
    : trace_(trace), post_(std::move(post)), settings_(std::move(settings)) {}

void World::schedule(double delay, std::function<void()> event) {
    // An event due at 5.0 that asks for a delay of 2 gets 7.0, even if now_ is already 5.3.
    thread_.schedule(thread_.time_or(now_) + delay, std::move(event));
}

void World::schedule_user(double delay, std::function<void()> event) {
    thread_.schedule(thread_.time_or(now_) + delay, std::move(event), true);
}

void World::trace(const std::string& text) const { trace_.line("ads: " + text); }

void World::remember(const platform::AdListener& listener) {
    std::lock_guard lock(liveness_->mutex);
    liveness_->live.insert(&listener);
}

void World::forget(const platform::AdListener& listener) {
    std::lock_guard lock(liveness_->mutex);
    // Main thread only: the liveness check unlocks before the report runs there.
    liveness_->live.erase(&listener);
}

void World::advance_to(double game_time) {
    double now;
    {
        std::lock_guard lock(mutex_);
        now = now_ = game_time + away_;
    }
    thread_.run_until(now);
}

void World::spend_in_background(double seconds) {
    double now;
    {
        std::lock_guard lock(mutex_);
        away_ += seconds;
        now = now_ += seconds;
        // Under the same lock as the clock change, so nothing scheduled at the new time is
        // postponed too.
        thread_.postpone_waiting(seconds);
    }
    thread_.run_until(now);
}

void World::inject(std::function<void()> event) {
    double now;
    {
        std::lock_guard lock(mutex_);
        now = now_;
        thread_.schedule(now, std::move(event));
    }
    thread_.run_until(now);
}

std::optional<double> World::next_due() const {
    auto due = thread_.next_due();
    std::lock_guard lock(mutex_);
    // With 30 seconds away, clock time 50 is game time 20.
    if (due) *due -= away_;
    return due;
}

std::optional<double> World::next_in_background() const {
    auto due = thread_.next_due(true);
    std::lock_guard lock(mutex_);
    // An overdue event gives 0, not a negative wait.
    if (due) *due = std::max(0.0, *due - now_);
    return due;
}

}  // namespace services::adsim
