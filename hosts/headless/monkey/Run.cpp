/*
 * Resets the process-wide state, launches the app, then feeds it steps one at a time. Each step
 * passes through a legality test against the scene and the ads' view, then its lines go through
 * the session, its trace is handed on and emptied, and the invariants are checked if its closing
 * wait moved the frame count. The trace is a process-wide singleton, so two runs alive at once
 * would mix their lines.
 */
#include "hosts/headless/monkey/Run.h"

#include <fmt/format.h>

#include "engine/ObjectPath.h"
#include "engine/Trace.h"
#include "hosts/headless/SceneQuery.h"
#include "platform/Registry.h"

namespace hosts::headless::monkey {

namespace {

// Class-wide state as at process start and no trace yet, before the environment is made.
const hosts::common::Options& fresh_start(const hosts::common::Options& options) {
    platform::ScriptRegistry::instance().restore_statics();
    engine::Trace::instance().clear();
    return options;
}

bool is_wait(const Command& c) { return c.words[0].text == "advance" || c.words[0].text == "frames"; }

}  // namespace

// `env_` is declared first, so `fresh_start` finishes before any member is built; the others hold
// on to `env_` or its parts and must stay after it. A stream with a null buffer drops what is
// written to it. What the launch traces stays until the first step that runs, and reaches the sink
// with that step's lines.
Run::Run(const hosts::common::Options& options, Session::Screen screen)
    : env_(fresh_start(options), true),
      rt_(env_.runtime()),
      sim_(env_.ad_simulator()),
      quiet_(nullptr),
      session_(env_, quiet_, std::move(screen)),
      invariants_(env_) {
    rt_.launch();
}

Run::~Run() { engine::Trace::instance().clear(); }

// Without a simulator a default view stands in, so callers need no null check.
services::adsim::View Run::view() const { return sim_ ? sim_->view() : services::adsim::View{}; }

bool Run::covered() const {
    const services::adsim::View v = view();
    return v.full_screen != services::adsim::View::FullScreen::None || v.form;
}

bool Run::tappable(platform::Object& o) const { return session_.tap_refusal(o).empty(); }

std::string Run::screen() const {
    platform::Object* root = runtime().scene_root();
    if (!root) return "none";
    const MainController main = main_controller(root);
    if (!main.script) return fmt::format("scene {}", runtime().scene_index());
    const std::vector<int> in_view = panels_in_view(*main.info, main.script);
    return in_view.empty() ? "main ad" : fmt::format("main s{}", in_view.front());
}

bool Run::legal(const Step& step) const {
    if (step.lines.empty()) return false;
    // Only the first line decides: a step's later lines run unexamined, so the input that can be
    // refused has to come first.
    const auto first = parse_line(step.lines.front(), 1, "monkey");
    if (!first) return false;
    const auto& w = first->words;
    const std::string& cmd = w[0].text;
    const services::adsim::View v = view();
    if (cmd == "press" || cmd == "drag") {
        platform::Object* root = runtime().scene_root();
        platform::Object* o = root && w.size() > 1 ? engine::find_by_path(*root, w[1].text) : nullptr;
        if (!o || !o->active_in_hierarchy() || covered()) return false;
        // A drag needs just an active, uncovered object; a press also needs a button that the hit
        // test reaches.
        return cmd == "drag" || (o->button() && tappable(*o));
    }
    // The back key under an ad goes to the ads (on_ad); the keyboard's focus moves over them too.
    if (cmd == "tap" || (cmd == "key" && w.size() > 1 && w[1].text == "back")) return !covered();
    if (cmd == "ads" && w.size() > 1) {
        const std::string& what = w[1].text;
        using FullScreen = services::adsim::View::FullScreen;
        if (what == "close-interstitial") return v.full_screen == FullScreen::Interstitial;
        // The close button while the video plays; the reward once it has played to its end.
        if (what == "skip-video") return v.full_screen == FullScreen::RewardedVideo && v.video_remaining > 0;
        // The two video steps split at zero: with 2.5 remaining only the skip is legal, with 0
        // only the finish.
        if (what == "finish-video") return v.full_screen == FullScreen::RewardedVideo && v.video_remaining <= 0;
        if (what == "form-close") return v.form;
    }
    return true;
}

StepOutcome Run::apply(const Step& step) {
    StepOutcome out;
    if (!legal(step)) return out;
    out.legal = true;
    bool waited = false;
    for (std::size_t i = 0; i < step.lines.size(); ++i) {
        // `lines_` runs on across steps, so the number given to the parser is the line's place in
        // the whole run.
        const auto c = parse_line(step.lines[i], ++lines_, "monkey");
        if (!c) continue;
        const std::uint64_t before = runtime().frame_count();
        session_.step(*c);
        // Reset by each parsed line, so just the last one can leave it true: for a press followed
        // by `advance 0.5`, the second line sets it if a frame ran.
        waited = i + 1 == step.lines.size() && is_wait(*c) && runtime().frame_count() > before;
    }
    // The monkey makes no trace expectations: the trace goes to its sink, and the engine's would
    // only grow.
    if (trace_sink_)
        for (const auto& line : engine::Trace::instance().lines()) trace_sink_(line);
    engine::Trace::instance().clear();
    if (waited) {
        out.checked = true;
        out.violation = invariants_.check();
    }
    return out;
}

}  // namespace hosts::headless::monkey
