#pragma once

// Runs a session script against the app in the headless host: virtual time, fixed frame step,
// every expectation checked, every effect recorded in the trace.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "hosts/common/AppEnvironment.h"
#include "hosts/headless/SessionClock.h"
#include "hosts/headless/SessionScript.h"

namespace headless {

// Limits of the session language, far above what any session needs.
constexpr long long max_frames_per_command = 10'000'000; // `frames N`, and `advance` at the current fps
constexpr long long max_display_pixels = 100'000;        // `display W H`
constexpr double max_coordinate = 1e6;                   // `drag`, `position`, `fill`

class Session {
public:
    // `screenshot` renders the current scene to a PNG and returns an error text, or "".
    using Screenshot = std::function<std::string(engine::Runtime&, const std::string& file)>;

    Session(hosts::AppEnvironment& env, std::ostream& out, Screenshot screenshot);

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

    platform::Object* resolve(const Command& c, const std::string& ref, std::string& error) const;
    platform::Object* require(const Command& c, const std::string& ref) const;
    std::string print(const platform::Object& o) const;

    hosts::AppEnvironment& env_;
    engine::Runtime& rt_;
    std::ostream& out_;
    Screenshot screenshot_;
    SessionClock clock_;
    int failures_ = 0;
    long long trace_mark_ = -1;  // index of the line the last `expect trace` matched
};

}  // namespace headless
