#pragma once

// Shrinks a failing list of steps to a short one that still fails the same way. Each try is a
// fresh replay of the app in which a step a player could not make at its turn is left out (a
// tap on a button that is no longer shown, say), so that a shorter list stays a legal session;
// the list kept is what the replay ran, up to the step after which the invariant broke. The
// tries, cheapest to find first: every step of one kind left out (screenshots, drags, …);
// every wait cut short; runs of steps left out, halves down to single steps; then each long
// wait shortened. The work has a budget of replays and of time.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "hosts/headless/Invariants.h"
#include "hosts/headless/monkey/Step.h"

namespace hosts::headless::monkey {

struct Replay {
    std::vector<Step> ran;               // the steps that could be made, up to the violation
    std::optional<Violation> violation;  // the first one found
};

class Shrinker {
public:
    using Replayer = std::function<Replay(const std::vector<Step>&)>;
    // Told the length of each shorter list found, and the replays so far.
    using Progress = std::function<void(std::size_t steps, int replays)>;

    Shrinker(Replayer replay, std::string invariant, int most_replays, std::chrono::seconds most_time,
             Progress progress = nullptr);

    // The shortest list found that breaks the invariant, as replayed; no violation in it when
    // even `steps` did not fail again.
    Replay shrink(const std::vector<Step>& steps);
    int replays() const { return replays_; }

private:
    // Replays `candidate`; keeps what it ran when it still fails.
    bool keep_if_failing(const std::vector<Step>& candidate);
    bool out_of_budget() const;

    Replayer replay_;
    Progress progress_;
    std::string invariant_;
    int most_replays_;
    std::chrono::steady_clock::time_point deadline_;
    int replays_ = 0;
    Replay best_;
};

}  // namespace hosts::headless::monkey
