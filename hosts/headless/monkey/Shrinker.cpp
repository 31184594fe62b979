#include "hosts/headless/monkey/Shrinker.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/NumberText.h"

namespace hosts::headless::monkey {

namespace {

// The seconds of a step's closing `advance`, if it has one.
std::optional<double> wait_of(const Step& step) {
    if (step.lines.empty() || step.lines.back().rfind("advance ", 0) != 0) return std::nullopt;
    return engine::parse_decimal(step.lines.back().substr(8));
}

void set_wait(Step& step, double seconds) { step.lines.back() = fmt::format("advance {:g}", seconds); }

// The step without its input: only its wait, so that time still passes as it did; nothing for a
// step without a wait.
void strip(std::vector<Step>& out, const Step& step) {
    const bool waits = !step.lines.empty() &&
                       (step.lines.back().rfind("advance ", 0) == 0 || step.lines.back().rfind("frames ", 0) == 0);
    if (waits && step.lines.size() > 1)
        out.push_back(Step{"wait", {step.lines.back()}});
    else if (waits && step.kind == "wait")
        out.push_back(step);
}

// Neighbouring waits made one: their seconds added up.
std::vector<Step> merge_waits(const std::vector<Step>& steps) {
    std::vector<Step> out;
    for (const Step& step : steps) {
        const auto s = step.kind == "wait" && step.lines.size() == 1 ? wait_of(step) : std::nullopt;
        const auto before = !out.empty() && out.back().kind == "wait" && out.back().lines.size() == 1
                                ? wait_of(out.back())
                                : std::nullopt;
        if (s && before)
            set_wait(out.back(), *s + *before);
        else
            out.push_back(step);
    }
    return out;
}

}  // namespace

Shrinker::Shrinker(Replayer replay, std::string invariant, int most_replays, std::chrono::seconds most_time,
                   Progress progress)
    : replay_(std::move(replay)),
      progress_(std::move(progress)),
      invariant_(std::move(invariant)),
      most_replays_(most_replays),
      deadline_(std::chrono::steady_clock::now() + most_time) {}

bool Shrinker::out_of_budget() const {
    return replays_ >= most_replays_ || std::chrono::steady_clock::now() >= deadline_;
}

bool Shrinker::keep_if_failing(const std::vector<Step>& candidate) {
    ++replays_;
    Replay r = replay_(candidate);
    if (!r.violation || r.violation->invariant != invariant_) return false;
    const bool shorter = r.ran.size() < best_.ran.size() || !best_.violation;
    best_ = std::move(r);
    if (progress_ && shorter) progress_(best_.ran.size(), replays_);
    return true;
}

Replay Shrinker::shrink(const std::vector<Step>& steps) {
    // The failing list itself first, so that what comes out is a list a replay confirms.
    if (!keep_if_failing(steps)) return Replay{};
    // The inputs of one kind left out, their waits kept.
    for (const char* kind : {"screenshot", "screen", "setting", "ad", "tap", "drag", "back", "press"}) {
        if (out_of_budget()) break;
        std::vector<Step> candidate;
        for (const Step& step : best_.ran)
            if (step.kind == kind)
                strip(candidate, step);
            else
                candidate.push_back(step);
        if (candidate != best_.ran) keep_if_failing(merge_waits(candidate));
    }
    // Replays cost their frames: a failure that does not need the long waits is cheap from here on.
    for (const double cap : {0.5, 3.0, 20.0}) {
        if (out_of_budget()) break;
        std::vector<Step> candidate = best_.ran;
        for (auto& step : candidate)
            if (auto s = wait_of(step); s && *s > cap) set_wait(step, cap);
        if (candidate != best_.ran && keep_if_failing(candidate)) break;
    }
    // Runs of steps left out, first their inputs (waits kept), then wholly.
    for (const bool whole : {false, true}) {
        for (std::size_t chunk = std::max<std::size_t>(1, best_.ran.size() / 2); !out_of_budget();) {
            bool dropped = false;
            for (std::size_t at = 0; at < best_.ran.size() && !out_of_budget();) {
                const std::size_t end = std::min(at + chunk, best_.ran.size());
                std::vector<Step> candidate(best_.ran.begin(), best_.ran.begin() + std::ptrdiff_t(at));
                if (!whole)
                    for (std::size_t i = at; i < end; ++i) strip(candidate, best_.ran[i]);
                candidate.insert(candidate.end(), best_.ran.begin() + std::ptrdiff_t(end), best_.ran.end());
                if (!whole) candidate = merge_waits(candidate);
                if (candidate != best_.ran && keep_if_failing(candidate))
                    dropped = true;
                else
                    at += chunk;
            }
            if (chunk == 1 && !dropped) break;
            if (!dropped) chunk = std::max<std::size_t>(1, chunk / 2);
            chunk = std::min(chunk, std::max<std::size_t>(1, best_.ran.size() / 2));
        }
    }
    if (!out_of_budget()) keep_if_failing(merge_waits(best_.ran));
    // Long waits shortened, to a tenth at a time, while the failure stays.
    for (std::size_t at = 0; at < best_.ran.size() && !out_of_budget(); ++at)
        for (auto s = wait_of(best_.ran[at]); s && *s >= 0.5 && !out_of_budget(); s = wait_of(best_.ran[at])) {
            std::vector<Step> candidate = best_.ran;
            set_wait(candidate[at], std::max(0.1, std::floor(*s) / 10));
            if (!keep_if_failing(candidate) || at >= best_.ran.size()) break;
        }
    return best_;
}

}  // namespace hosts::headless::monkey
