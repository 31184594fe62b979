#pragma once

// One launch of the app for the monkey, as a fresh process would start it (class-wide state at
// its start values, empty data and gallery folders), driven by steps: each runs only when a
// player could make it, and the invariants are checked once its wait has run a frame.

#include <optional>
#include <ostream>

#include "hosts/common/AppEnvironment.h"
#include "hosts/headless/Invariants.h"
#include "hosts/headless/Session.h"
#include "hosts/headless/monkey/Step.h"
#include "services/adsim/Simulator.h"

namespace hosts::headless::monkey {

struct StepOutcome {
    bool legal = false;    // the step could be made, so it ran
    bool checked = false;  // its wait ran a frame and the invariants were checked
    std::optional<Violation> violation;
};

class Run {
public:
    // `options` as for a session, without data or gallery folders of the user's.
    Run(const hosts::common::Options& options, Session::Screen screen);
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // Runs the step when a player could make it now. Throws ScriptError for a line that cannot
    // run (a screenshot without fonts, say).
    StepOutcome apply(const Step& step);
    bool legal(const Step& step) const;

    engine::Runtime& runtime() const { return rt_; }
    services::adsim::View view() const;
    // A full-screen ad or the consent form covers the scene: taps and the back key go to it.
    bool covered() const;
    // Whether a tap where a finger would tap the shown button `o` presses it, by the screen's
    // hit test (nothing drawn above it, in view, not under an ad).
    bool tappable(platform::Object& o) const;
    // The screen in view, as a name: "scene 4", "main s3", or "main ad" while only an ad is up.
    std::string screen() const;
    // Each trace line of the steps from now on goes to `sink`, in order.
    void on_trace(std::function<void(const std::string&)> sink) { trace_sink_ = std::move(sink); }

private:
    hosts::common::AppEnvironment env_;
    engine::Runtime& rt_;
    const services::adsim::Simulator* sim_;
    std::ostream quiet_;  // a session's own output: the monkey makes no expectations of its own
    Session session_;
    Invariants invariants_;
    int lines_ = 0;
    std::function<void(const std::string&)> trace_sink_;
};

}  // namespace hosts::headless::monkey
