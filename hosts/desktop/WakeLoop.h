#pragma once

// When the window runs a frame and when it sleeps, on a real monotonic clock. Frames run at most
// 60 times a second, and only while something is due: input, posted work, a routine deadline, a
// condition wait, a visible change settling, the ads' countdown, a simulated ad report, an
// injected event, the quit time. In between the host sleeps in the event wait, and all the time
// the app is off the screen: no frame runs then, so game time stands still.

#include <optional>

#include "engine/Runtime.h"
#include "hosts/common/AppEnvironment.h"
#include "hosts/desktop/DesktopOptions.h"
#include "hosts/desktop/TestInjection.h"

namespace hosts::desktop {

class WakeLoop {
public:
    WakeLoop(const DesktopOptions& options, common::AppEnvironment& env, const TestInjection& injection);

    // The clock starts now: the app has just launched.
    void start();
    // Real seconds since the start.
    double now() const;

    // Input arrived: a frame runs soon. A visible change: frames run until it settles.
    void input() { input_ = true; }
    void visible_change();

    // The app leaves the screen (minimised, hidden, or sent to the background by the system).
    void leave_screen();
    // Back on screen: the outside world lived through the time away (the ad simulator's reports
    // and the file requests' results wait for the next frame), and the frame clock starts from
    // now, so the first frame back does not carry the time away. False when it was not away.
    bool come_back();
    bool away() const { return away_since_.has_value(); }

    // Milliseconds the event wait may take, -1 for as long as it takes; `animating`: the ads'
    // countdown runs.
    int wait_milliseconds(bool draw_pending, bool animating) const;
    bool frame_due(double now, bool animating) const;
    // A frame runs at `now`: its length in seconds.
    double frame_length(double now) const;
    // The frame that ran at `now` is over.
    void frame_ran(double now);

private:
    double next_wake(bool animating) const;
    // Off the screen only the quit time or an injected window event wakes the host.
    double background_wake() const;

    const DesktopOptions& options_;
    common::AppEnvironment& env_;
    engine::Runtime& rt_;
    const services::adsim::Simulator* sim_;  // its next report is a deadline too; may be null
    const TestInjection& injection_;
    std::uint64_t start_ = 0;
    double last_frame_ = 0;
    bool input_ = false;
    int settle_ = 0;  // frames still to run after a visible change (starts after a scene load)
    // Real time at which the app left the screen; none while it is in the foreground.
    std::optional<double> away_since_;
};

}  // namespace hosts::desktop
