#pragma once

// Runs a session script against the app in the headless host: virtual time, fixed frame step,
// every expectation checked, every effect recorded in the trace.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/AccessibleTree.h"
#include "engine/Announcer.h"
#include "hosts/common/AppEnvironment.h"
#include "hosts/headless/SessionClock.h"
#include "hosts/headless/SessionScript.h"

namespace hosts::headless {

// Limits of the session language, far above what any session needs.
constexpr long long max_frames_per_command = 10'000'000;  // `frames N`, and `advance` at the current fps
constexpr long long max_display_pixels = 100'000;         // `display W H`, `insets T B L R`
constexpr double min_density = 0.5, max_density = 8;      // `display W H DENSITY`, pixels per dp
constexpr double max_coordinate = 1e6;                    // `drag`, `position`, `fill`
constexpr double max_background_seconds = 1e7;            // `background S`: 115 days

class Session {
public:
    // What a session asks of the drawing module, which knows the screen as drawn: each may be
    // missing from a build that draws nothing.
    struct Screen {
        // Renders the current screen to a PNG; returns an error text, or "".
        std::function<std::string(const std::string& file)> screenshot;
        // What a screen reader reads of the current screen.
        std::function<engine::AccessibleTree()> accessibility;
        // A key other than back on the current screen (tab, enter, …); returns an error text, or "".
        std::function<std::string(const std::string& key)> key;
        // After every frame: the screen follows the app, whether or not the session looks.
        std::function<void()> follow;
        // What a listener heard so far, in order.
        std::function<std::vector<engine::Announcement>()> announcements;
        // The pointer went down: the keyboard's focus ring goes.
        std::function<void()> pointer;
        // The back key: true when the screen takes it (the share sheet, a full-screen ad).
        std::function<bool()> back;
        // Hands the drawing the ad simulator whose ads the screen shows (the session's own).
        std::function<void(services::adsim::Simulator*)> show_ads;
    };

    Session(hosts::common::AppEnvironment& env, std::ostream& out, Screen screen);

    // 0: every expectation held; 1: one failed; throws ScriptError for a script that cannot run.
    int run(const std::vector<Command>& commands);
    // The same for a script read line by line as its lines arrive (standard input): each line
    // runs once it is read, and its output is flushed before the next is read. A line that
    // cannot be read or run throws, after the lines before it have run.
    int run(std::istream& in, const std::string& name);
    // Runs one command and flushes its output.
    void step(const Command& c);
    // 0 while every expectation so far held, 1 after one failed.
    int result() const { return failures_ ? 1 : 0; }

private:
    void execute(const Command& c);
    void expect(const Command& c);
    void fail(const Command& c, const std::string& what);
    void frames(long long count);
    void set_active(const Command& c, bool active);
    void background(const Command& c);

    platform::Object* resolve(const Command& c, const std::string& ref, std::string& error) const;
    platform::Object* require(const Command& c, const std::string& ref) const;
    std::string print(const platform::Object& o) const;
    engine::AccessibleTree accessibility(const Command& c) const;
    void expect_accessible(const Command& c, bool want);
    void expect_announced(const Command& c);
    void expect_focused(const Command& c);
    std::vector<engine::Announcement> announcements(const Command& c) const;

    hosts::common::AppEnvironment& env_;
    engine::Runtime& rt_;
    std::ostream& out_;
    Screen screen_;
    SessionClock clock_;
    int failures_ = 0;
    long long trace_mark_ = -1;      // index of the line the last `expect trace` matched
    long long announced_mark_ = -1;  // index of what the last `expect announced` matched
};

}  // namespace hosts::headless
