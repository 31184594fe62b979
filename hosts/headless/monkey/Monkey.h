#pragma once

// The monkey: for a seed, writes and runs a long random session of what a restless player does
// (Chooser.h), checking the invariants (hosts/headless/Invariants.h) after every settle and, at
// the end, that the memory the process holds stayed flat. The same session then runs again
// without its screenshots, and must do exactly what it did with them: looking changes nothing.
// When an invariant breaks it shrinks the session to the shortest it finds that still breaks it
// (Shrinker.h), prints that as a session script, and runs the script on its own to confirm that
// it fails there too.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "hosts/common/Options.h"
#include "hosts/headless/Invariants.h"
#include "hosts/headless/Session.h"
#include "hosts/headless/monkey/MemoryFloor.h"
#include "hosts/headless/monkey/Step.h"
#include "hosts/headless/monkey/WalkRecord.h"

namespace hosts::headless::monkey {

class Monkey {
public:
    // `options`: the world every run starts in (content and assets folders, ad flags);
    // `executable`: this program, to run a shrunk session on its own.
    Monkey(hosts::common::Options options, Session::Screen screen, std::string executable, std::ostream& out);

    // 0: every invariant held over `actions` steps; 1: one broke (or the memory grew), and what
    // shows it was printed. Throws ScriptError for a step that cannot run.
    int run(std::uint64_t seed, int actions);

    // Session lines that set the world up before the seed's own (a screen's shape: display,
    // insets, font-scale); kept in a shrunk session.
    void set_prelude(std::vector<std::string> lines) { prelude_ = std::move(lines); }
    // Called at each settle of the walk (after a step that ran a frame) with the runtime and the
    // screen it settled on (Run::screen); the look checks render it and apply their rules.
    void set_on_settle(std::function<void(engine::Runtime&, const std::string& screen)> hook) {
        on_settle_ = std::move(hook);
    }
    // Whether the end of the run checks that the heap stayed flat (on by default); off where the
    // host keeps drawing caches of its own that the check cannot tell apart (the look checks).
    void set_memory_check(bool on) { memory_check_ = on; }

private:
    // What one run did and found.
    struct Walk {
        explicit Walk(const std::string& steps_file) : steps(steps_file) {}
        StepRecord steps;       // the world's settings first, then the actions
        std::size_t setup = 0;  // how many of the steps set the world up
        int actions = 0, checks = 0, under_ads = 0;
        std::map<std::string, int> kinds;
        std::set<std::string> screens;
        std::vector<MemorySample> memory;  // after each check, from the first screenshot on if any
        bool drawn = false;                // whether a screenshot was taken
        std::size_t peak_heap = 0, peak_drawing = 0;
        CacheRecord caches;
        double game_seconds = 0;
        std::uint64_t frames = 0;
        std::optional<Violation> violation;  // the first, found after the last step
        std::size_t trace_lines = 0;         // effects of the app, in order
        // Where its trace parts from the walk's before it, when it is compared with one.
        std::optional<TraceParting> parting;
    };

    // With `look` false the screenshot steps are chosen as ever but not taken.
    // The walk's records go to `scratch`; the walk without looking compares its trace with the
    // one with it.
    Walk walk(std::uint64_t seed, int actions, const std::string& screenshot_file, bool look,
              const std::string& scratch);
    void report(std::uint64_t seed, const Walk& w);
    // Shrinks the failing walk and prints the session that shows it.
    void shrink(std::uint64_t seed, const Walk& w, const std::string& scratch);
    // Whether the memory stayed flat, printing the figures.
    bool memory_flat(std::uint64_t seed, const Walk& w);
    // Whether the walk without screenshots did what the walk with them did, printing where not.
    bool unseen_alike(std::uint64_t seed, const Walk& seen, const Walk& unseen);
    // Runs the session file in a process of its own: whether it fails there too.
    std::string confirm(const std::string& session_file) const;

    hosts::common::Options options_;
    Session::Screen screen_;
    std::vector<std::string> prelude_;
    std::function<void(engine::Runtime&, const std::string&)> on_settle_;
    bool memory_check_ = true;
    std::string executable_;
    std::ostream& out_;
};

}  // namespace hosts::headless::monkey
