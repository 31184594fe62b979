#pragma once

// What the simulated ad SDK and its consent manager share: the trace of the app's calls into
// them, the hand-over of their reports to the main thread, one lock over their settings and
// state, and the outside world's clock with the thread their reports are produced on.
//
// Its clock is game time plus the time the app has spent in the background. What the network
// brings comes on that clock, also while the app is away; what the user does with a shown ad or
// form waits for the app (schedule_user).

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "platform/AdSdk.h"
#include "platform/Poster.h"
#include "platform/TraceSink.h"
#include "services/adsim/ReportThread.h"
#include "services/adsim/Settings.h"

namespace services::adsim {

class World {
public:
    // `trace` takes the "ads: …" lines; `post` hands the reports to the main thread.
    World(platform::TraceSink& trace, platform::Poster post, Settings settings);
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The lock over the settings, the clock and the state of the SDK and its consent manager.
    std::mutex& mutex() const { return mutex_; }

    // With the lock held:
    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }
    double now() const { return now_; }
    // Schedules `event` on the report thread `delay` seconds from now; from an event, from that
    // event's own time, so chains do not drift with the frame step.
    void schedule(double delay, std::function<void()> event);
    // The same for what the user does: it waits while the app is in the background.
    void schedule_user(double delay, std::function<void()> event);

    // Report thread, lock held: queues `report(*listener)` for the main thread; it is dropped
    // there when the listener is forgotten first.
    template <class L, class F>
    void deliver(L* listener, F report) const;

    // Main thread, lock not held:
    // One trace line "ads: TEXT".
    void trace(const std::string& text) const;
    // A listener the app registered; reports reach it until it is forgotten.
    void remember(const platform::AdListener& listener);
    void forget(const platform::AdListener& listener);
    // Runs every event due by the frame's game time.
    void advance_to(double game_time);
    // The app spends `seconds` in the background: the clock moves on, what waits for the app
    // moves with it, and what comes meanwhile runs.
    void spend_in_background(double seconds);
    // Runs `event` on the report thread now, as if it had been scheduled for this moment.
    void inject(std::function<void()> event);
    // The game time of the next event, if any.
    std::optional<double> next_due() const;
    // Seconds until the next event that comes while the app is in the background, if any.
    std::optional<double> next_in_background() const;

private:
    // Listeners alive now; shared with deliveries waiting in the main-thread queue, which may
    // outlive the simulator.
    struct Liveness {
        std::mutex mutex;
        std::set<const platform::AdListener*> live;
        bool contains(const platform::AdListener* l) {
            std::lock_guard lock(mutex);
            return live.count(l) != 0;
        }
    };

    platform::TraceSink& trace_;
    const platform::Poster post_;
    mutable std::mutex mutex_;
    Settings settings_;
    double now_ = 0;
    double away_ = 0;  // seconds the app has spent in the background: now_ is game time plus these
    std::shared_ptr<Liveness> liveness_ = std::make_shared<Liveness>();
    ReportThread thread_;  // last member: stopped before the rest is torn down
};

template <class L, class F>
void World::deliver(L* listener, F report) const {
    if (!listener) return;
    const platform::AdListener* key = listener;
    post_([liveness = liveness_, key, listener, report] {
        if (liveness->contains(key)) report(*listener);
    });
}

}  // namespace services::adsim
