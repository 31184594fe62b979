#pragma once

// Runs a session script against the app in the headless host: virtual time, fixed frame step,
// every expectation checked, every effect recorded in the trace. The commands are a table
// (SessionCommands.h), the expectations another (Expectations.h); both act on the session
// through what it offers them here.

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

class Session {
public:
    // What a session asks of the drawing module, which keeps the screen as the window keeps it
    // (hosts/screen/HeadlessScreen.h): each may be missing from a build that draws nothing.
    struct Screen {
        // Starts the screen for the session's app, whose ads come from `simulator` (may be null).
        std::function<void(services::adsim::Simulator* simulator)> start;
        // After each frame and each command: the screen follows the app, as the window's does on
        // every frame it draws, so that nothing depends on whether or when it is looked at.
        std::function<void()> follow;
        // Taps the object where a finger would; "" when its button was pressed, else why not.
        std::function<std::string(platform::Object& object)> press;
        // Why a tap on the object would not press its button, or "".
        std::function<std::string(platform::Object& object)> tap_refusal;
        // Scrolls the column that shows the object by `dy` canvas units; "" or why it cannot.
        std::function<std::string(platform::Object& object, float dy)> scroll;
        // Renders the current screen to a PNG; returns an error text, or "".
        std::function<std::string(const std::string& file)> screenshot;
        // What a screen reader reads of the current screen.
        std::function<engine::AccessibleTree()> accessibility;
        // A key other than back on the current screen (tab, enter, …); returns an error text, or "".
        std::function<std::string(const std::string& key)> key;
        // What a listener heard so far, in order.
        std::function<engine::Heard()> announcements;
        // The pointer went down: the keyboard's focus ring goes.
        std::function<void()> pointer;
        // The back key: true when the screen takes it (the share sheet, a full-screen ad).
        std::function<bool()> back;
        // Share: the share sheet opens with the text, as on the desktop.
        std::function<void(const std::string& text)> open_share;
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

    // What the commands and the expectations act on.
    hosts::common::AppEnvironment& env() const { return env_; }
    engine::Runtime& runtime() const { return rt_; }
    std::ostream& out() const { return out_; }
    const Screen& screen() const { return screen_; }
    SessionClock& clock() { return clock_; }
    // Runs frames of the clock's step, the screen following each; stops when the app quits.
    void run_frames(long long count);
    // An expectation that does not hold: printed, and the session's result is 1.
    void fail(const Command& c, const std::string& what);
    // The object a reference names in the loaded scene; null with `error` saying why not.
    platform::Object* resolve(const std::string& ref, std::string& error) const;
    // The same, refusing the line when there is none.
    platform::Object* require(const Command& c, const std::string& ref) const;
    // What a screen reader reads of the screen; refuses the line without the drawing module.
    engine::AccessibleTree accessibility(const Command& c) const;
    // Why a tap on a shown object would not press its button ("" when it would).
    std::string tap_refusal(platform::Object& object) const;
    // What a listener heard so far; refuses the line without the drawing module.
    engine::Heard announcements(const Command& c) const;
    // Index of the trace line the last `expect trace` matched, -1 before any.
    long long& trace_mark() { return trace_mark_; }
    // Index of what the last `expect announced` matched (counting from the first heard), -1
    // before any.
    long long& announced_mark() { return announced_mark_; }

private:
    void follow();

    hosts::common::AppEnvironment& env_;
    engine::Runtime& rt_;
    std::ostream& out_;
    Screen screen_;
    SessionClock clock_;
    int failures_ = 0;
    long long trace_mark_ = -1;
    long long announced_mark_ = -1;
};

}  // namespace hosts::headless
