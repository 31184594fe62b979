/*
 * Plays a seeded random session and turns a broken invariant into a short session that shows it.
 * The first walk records its steps and memory samples and, when there is a screen to draw, takes
 * screenshots and keeps a trace. If an invariant broke, the steps are replayed in search of a
 * shorter failing run, which is then tried in a process of its own. Otherwise the memory is
 * judged, and a second walk from the same seed, leaving the screenshots out, has to match the
 * first. The result is 0 when everything held and 1 when something broke.
 */
#include "hosts/headless/monkey/Monkey.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <ostream>

#include "hosts/common/DisplayModule.h"
#include "hosts/common/TempFolder.h"
#include "hosts/headless/SceneQuery.h"
#include "hosts/headless/monkey/Chooser.h"
#include "hosts/headless/monkey/MemoryFloor.h"
#include "hosts/headless/monkey/MemoryUse.h"
#include "hosts/headless/monkey/Run.h"
#include "hosts/headless/monkey/Shrinker.h"

// POSIX leaves this declaration to the program; confirm hands it on so that the child gets the
// same environment.
extern char** environ;

namespace hosts::headless::monkey {

namespace {

// How far a scene's floor of heap in use may rise from the middle third of a run to the last.
constexpr std::size_t memory_slack = std::size_t(4) << 20;
// Replays a shrink may take.
constexpr int most_replays = 400;
constexpr std::chrono::seconds most_shrink_time{600};

// Counts in units of 2^20 bytes, as memory_slack does, so a rise of exactly the slack prints as
// 4.0.
double megabytes(std::size_t bytes) { return double(bytes) / (1 << 20); }

// What the screenshots' drawing holds: the canvas, as large as the display, and the caches,
// which fill up to their budgets as screens are drawn. Nothing before the module is loaded.
hosts::common::DrawingMemory drawing_memory() {
    const auto* display = hosts::common::loaded_display_functions();
    return display ? display->screenshot_memory() : hosts::common::DrawingMemory{};
}

// Every screen a player can reach: the scenes but the main one and the file-opener sample (no
// button leads there), and the main scene's eighteen panels.
std::vector<std::string> every_screen() {
    // The names must be spelled as Run::screen() spells them, since report looks them up among the
    // screens a walk gathered. Scenes 0 to 21 without 2 make 21 entries before the panels.
    std::vector<std::string> all;
    for (int scene = 0; scene <= 21; ++scene)
        if (scene != 2) all.push_back(fmt::format("scene {}", scene));
    for (int k = 1; k <= panel_slots; ++k) all.push_back(fmt::format("main s{}", k));
    return all;
}

// The steps as a session that checks the invariants after the last: the replay found them
// holding after every step before it.
std::string session_text(const std::vector<Step>& steps, const std::string& header) {
    // The header is copied as it stands, so it has to end its own lines; otherwise the first step
    // would run on into it.
    std::string text = header;
    for (const auto& step : steps)
        for (const auto& line : step.lines) text += line + "\n";
    return text + "expect invariants\n";
}

}  // namespace

// A stream cannot be copied, so the monkey writes to the caller's own, which has to outlive it.
Monkey::Monkey(hosts::common::Options options, Session::Screen screen, std::string executable, std::ostream& out)
    : options_(std::move(options)), screen_(std::move(screen)), executable_(std::move(executable)), out_(out) {}

int Monkey::run(std::uint64_t seed, int actions) {
    hosts::common::TempFolder scratch("monkey");
    // An empty name switches off everything to do with looking: the chooser offers no screenshot
    // steps, the walk keeps no trace, and there is no second walk.
    const std::string screenshot_file = screen_.screenshot ? scratch.path() + "/screen.png" : "";
    const Walk w = walk(seed, actions, screenshot_file, true, scratch.path());
    report(seed, w);
    if (w.violation) {
        shrink(seed, w, scratch.path());
        return 1;
    }
    // Judged before the second walk, so the peak resident memory printed there covers the first
    // walk alone.
    if (memory_check_ && !memory_flat(seed, w)) return 1;
    if (!screenshot_file.empty() && !unseen_alike(seed, w, walk(seed, actions, screenshot_file, false, scratch.path())))
        return 1;
    out_ << fmt::format("monkey: seed {}: every invariant held\n", seed) << std::flush;
    return 0;
}

Monkey::Walk Monkey::walk(std::uint64_t seed, int actions, const std::string& screenshot_file, bool look,
                          const std::string& scratch) {
    // The first walk's record is still held while the second runs, so each has a steps file of its
    // own.
    Walk w(scratch + (look ? "/steps.txt" : "/steps-unseen.txt"));
    Chooser chooser(seed, screenshot_file, options_.monkey_every_settle);
    Run run(options_, screen_);
    // Only a walk that looks is compared with one that does not.
    std::optional<TraceRecord> trace;
    if (!screenshot_file.empty()) {
        trace.emplace(scratch + "/trace.txt", !look);
        run.on_trace([&trace](const std::string& line) { trace->line(line); });
    }
    for (const auto& line : prelude_) {
        Step step{"setting", {line}};
        run.apply(step);
        w.steps.add(step);
    }
    for (auto& step : chooser.setup()) {
        run.apply(step);
        w.steps.add(step);
    }
    // Prelude and setup steps are recorded but are no actions. report subtracts this count: with
    // 20 settings and 25 recorded steps, the break came after action 5.
    w.setup = w.steps.size();
    while (w.actions < actions && !w.violation && !run.runtime().quit_requested()) {
        Step step = chooser.next(run);
        // The chooser is still asked for the step, so its random draws stay those of the looking
        // walk; the step is then dropped but counted, so that both walks stop at the same action.
        if (!look && step.kind == "screenshot") {
            ++w.actions;
            continue;
        }
        const StepOutcome outcome = run.apply(step);
        // The chooser offers only what the run can do at that moment, so a refusal is a mistake in
        // the monkey itself and not a finding about the app.
        if (!outcome.legal) throw std::logic_error("the monkey chose a step it could not make: " + step.lines.front());
        ++w.actions;
        ++w.kinds[step.kind];
        // The first screenshot sets up the drawing for good (fonts, shaping, a target the size of
        // the screen): what was measured before it is no baseline for what comes after.
        if (step.kind == "screenshot" && !w.drawn) {
            w.memory.clear();
            w.drawn = true;
        }
        w.steps.add(step);
        // The samples, the screens, the chooser's note and the violation are all taken from
        // checked steps alone.
        if (!outcome.checked) continue;
        ++w.checks;
        const std::size_t heap = heap_in_use();
        const hosts::common::DrawingMemory drawing = drawing_memory();
        std::size_t held = drawing.canvas;
        for (const auto& c : drawing.caches) held += c.bytes;
        // With 50 MB of heap and 20 MB held by the drawing, the sample is 30 MB. Should the
        // drawing report more than the heap shows, the sample is 0, as the unsigned difference
        // would wrap.
        w.memory.push_back({run.runtime().scene_index(), heap > held ? heap - held : 0});
        w.peak_heap = std::max(w.peak_heap, heap);
        w.peak_drawing = std::max(w.peak_drawing, held);
        w.caches.note(drawing.caches, w.checks);
        w.screens.insert(run.screen());
        if (look && on_settle_) on_settle_(run.runtime(), run.screen());
        if (run.covered()) ++w.under_ads;
        // This has to come before the chooser's next step, which forgets the button just pressed.
        // Both walks do it, or their later choices would differ.
        chooser.note(run);
        w.violation = outcome.violation;
    }
    w.game_seconds = run.runtime().time();
    w.frames = run.runtime().frame_count();
    if (trace) {
        trace->finish();
        w.trace_lines = trace->lines();
        w.parting = trace->parting();
    }
    return w;
}

void Monkey::report(std::uint64_t seed, const Walk& w) {
    std::string made;
    for (const auto& [kind, count] : w.kinds) made += fmt::format("{}{} {}", made.empty() ? "" : ", ", count, kind);
    std::string unseen;
    std::size_t seen = 0;
    // Going by the list keeps the count within its total: a screen that is not on it adds nothing.
    for (const auto& s : every_screen()) {
        if (w.screens.count(s))
            ++seen;
        else
            unseen += (unseen.empty() ? "" : ", ") + s;
    }
    out_ << fmt::format(
        "monkey: seed {}: {} actions ({}), {:.2f} h of game time in {} frames, {} checks ({} under an "
        "ad), {} of {} screens seen{}\n",
        seed, w.actions, made, w.game_seconds / 3600, w.frames, w.checks, w.under_ads, seen, every_screen().size(),
        unseen.empty() ? "" : " (not " + unseen + ")");
    if (w.violation)
        out_ << fmt::format("monkey: seed {}: {} broke after action {}: {}\n", seed, w.violation->invariant,
                            w.steps.size() - w.setup, w.violation->what);
    out_ << std::flush;
}

void Monkey::shrink(std::uint64_t seed, const Walk& w, const std::string& scratch) {
    const auto started = std::chrono::steady_clock::now();
    // Each candidate starts from a fresh Run, so nothing is carried over from an earlier replay.
    auto replay = [this](const std::vector<Step>& candidate) {
        Replay r;
        Run run(options_, screen_);
        for (const Step& step : candidate) {
            const StepOutcome o = run.apply(step);
            // With earlier steps gone, a later one may have lost its ground, such as a press on a
            // button no longer shown. It is passed over and left out of `ran`, which so holds only
            // steps that were really made.
            if (!o.legal) continue;
            r.ran.push_back(step);
            // The assignment is meant: the replay stops at the first violation, so the breaking
            // step is the last in `ran`, just where session_text puts its check.
            if ((r.violation = o.violation)) break;
        }
        return r;
    };
    auto progress = [&](std::size_t left, int replays) {
        out_ << fmt::format("monkey: seed {}: shrinking: {} steps still fail ({} replays)\n", seed, left, replays)
             << std::flush;
    };
    Shrinker shrinker(replay, w.violation->invariant, most_replays, most_shrink_time, progress);
    const Replay shortest = shrinker.shrink(w.steps.read());
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Something beyond the recorded steps may have played a part. There is no session to print
    // then, but run still returns 1 for the violation it saw.
    if (!shortest.violation) {
        out_ << fmt::format("monkey: seed {}: the failing steps did not fail again when replayed\n", seed);
        return;
    }
    const std::string text = session_text(
        shortest.ran, fmt::format("# The monkey's seed {}, shrunk from {} to {} steps: the last `expect invariants` "
                                  "finds\n# {}: {}\n",
                                  seed, w.steps.size(), shortest.ran.size(), shortest.violation->invariant,
                                  shortest.violation->what));
    out_ << fmt::format("monkey: seed {}: shrunk to {} steps in {} replays ({:.0f} s); the session:\n", seed,
                        shortest.ran.size(), shrinker.replays(), seconds)
         << text;
    const std::string file = scratch + "/shrunk.session";
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // confirm starts a process that reads it.
    std::ofstream(file) << text;
    out_ << fmt::format("monkey: seed {}: {}\n", seed, confirm(file)) << std::flush;
}

// Prints the figures whether or not they pass, then judges caches and floors separately, so one
// run can report both as broken. With no floors to compare, the caches alone decide.
bool Monkey::memory_flat(std::uint64_t seed, const Walk& w) {
    const std::optional<FloorRise> rise = highest_floor_rise(w.memory);
    const std::string floors =
        rise ? fmt::format("scene {} at least {:.1f} MB over the middle third of the run, {:.1f} MB over the last",
                           rise->scene, megabytes(rise->middle), megabytes(rise->last))
             : "none to compare";
    std::string caches;
    for (const auto& [name, most] : w.caches.most)
        caches += fmt::format("{}{} {:.1f}", caches.empty() ? "" : ", ", name, megabytes(most));
    out_ << fmt::format(
        "monkey: seed {}: heap in use but for the drawing, the floor that rose most: {}; at most {:.1f} MB with "
        "the drawing, which held at most {:.1f} MB (the most in each cache, MB: {}); peak resident {:.1f} MB\n",
        seed, floors, megabytes(w.peak_heap), megabytes(w.peak_drawing), caches.empty() ? "none" : caches,
        megabytes(peak_resident()));
    bool flat = true;
    if (const auto& o = w.caches.overrun) {
        out_ << fmt::format(
            "monkey: seed {}: memory broke: the {} held {:.1f} MB at check {}, past its budget of {:.1f} MB with "
            "{:.1f} MB of it used by the last frame\n",
            seed, o->cache.name, megabytes(o->cache.bytes), o->check, megabytes(o->cache.budget),
            megabytes(o->cache.hot));
        flat = false;
    }
    // The slack is added to the middle floor, as a subtraction would wrap when the floor fell.
    // From 40 MB, a last floor of 44 MB still passes and 45 MB does not.
    if (rise && rise->last > rise->middle + memory_slack) {
        out_ << fmt::format(
            "monkey: seed {}: memory broke: the heap in use in scene {} grew by {:.1f} MB over the run\n", seed,
            rise->scene, megabytes(rise->last - rise->middle));
        flat = false;
    }
    out_ << std::flush;
    return flat;
}

bool Monkey::unseen_alike(std::uint64_t seed, const Walk& seen, const Walk& unseen) {
    if (!unseen.parting && seen.frames == unseen.frames) {
        out_ << fmt::format(
            "monkey: seed {}: without its screenshots the session did the same: {} trace lines in {} "
            "frames\n",
            seed, seen.trace_lines, unseen.frames);
        return true;
    }
    const TraceParting at = unseen.parting.value_or(TraceParting{seen.trace_lines + 1, "the end", "the end"});
    out_ << fmt::format(
                "monkey: seed {}: looking changed what happened: without its screenshots the session parts from "
                "the one with them at trace line {} ({} with them, {} without), after {} and {} frames\n",
                seed, at.line, at.first, at.second, seen.frames, unseen.frames)
         << std::flush;
    return false;
}

// Runs the session through the program itself with the same content, assets and ad flags, since a
// failure seen inside the monkey's process might depend on what ran there before.
std::string Monkey::confirm(const std::string& session_file) const {
    std::vector<std::string> args = {executable_, "--headless", "--script", session_file};
    if (options_.content_dir) args.insert(args.end(), {"--content", *options_.content_dir});
    if (options_.assets_dir) args.insert(args.end(), {"--assets", *options_.assets_dir});
    for (const auto& [flag, value] : options_.ads_flags) args.insert(args.end(), {flag, value});
    std::vector<char*> argv;
    // These pointers lead into the strings of `args`, which must not change or go away until the
    // spawn is done; the null after them ends the list.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // The child's output and errors are discarded, so they do not mix with the monkey's report;
    // only its exit status counts.
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, executable_.c_str(), &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    // posix_spawn returns the error number itself, so errno is not consulted.
    if (error) return fmt::format("the session could not be run on its own: {}", std::strerror(error));
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal gets the code a shell would give it: signal 11 becomes 139, which
    // cannot be taken for the expected 1.
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return code == 1 ? "run on its own, the session fails too (exit 1)"
                     : fmt::format("run on its own, the session exits {} instead of 1", code);
}

}  // namespace hosts::headless::monkey
