/*
 * Keeps each request in a map from sent() until its result is posted to the main thread. An entry
 * may leave once it has arrived, is not held and is due: arrived() tests this for its own ticket,
 * while clock changes and releases test all entries through hand_over_due_locked(). One mutex
 * guards the state, and the _locked methods expect it to be held already.
 */
#include "services/files/RequestGate.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace services::files {

namespace {
// Slack for rounding: ten steps of 0.1 add up to 0.9999999999999999, which must still reach a due
// time of 1.0.
constexpr double time_epsilon = 1e-9;

// A decimal number of seconds from 0 to `limit`: digits, a point and an exponent, nothing else.
std::optional<double> seconds_of(const std::string& word, double limit) {
    double value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars also reads "nan", which would pass both range checks, hence isfinite; "1.5s"
    // stops before the "s" and fails the end check.
    if (word.empty() || ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value) || value < 0 ||
        value > limit)
        return std::nullopt;
    return value;
}
}  // namespace

RequestGate::RequestGate(platform::TraceSink& trace, platform::Poster post) : trace_(trace), post_(std::move(post)) {}

void RequestGate::set_trace(bool on) {
    std::lock_guard lock(mutex_);
    trace_on_ = on;
}

void RequestGate::hand_over_at_frames(bool on) {
    std::lock_guard lock(mutex_);
    at_frames_ = on;
}

std::uint64_t RequestGate::sent(const std::shared_ptr<platform::FileRequestState>& state) {
    std::lock_guard lock(mutex_);
    if (trace_on_) trace_.line("request: " + trace_.path(state->location));
    const std::uint64_t ticket = next_ticket_++;
    Entry& e = entries_[ticket];
    e.state = state;
    // Hold and latency are copied at sending, so later changes leave this request alone. Sent at
    // 10 with a latency of 2.5, it is due at 12.5 however short its transfer.
    e.held = hold_;
    e.due = now_ + latency_;
    return ticket;
}

void RequestGate::arrived(std::uint64_t ticket, std::shared_ptr<FetchResult> result) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(ticket);
    if (it == entries_.end()) return;
    // Set for a null result too, so that a transfer cut short still leaves the map in its turn.
    it->second.arrived = true;
    it->second.result = std::move(result);
    if (at_frames_ || it->second.held || it->second.due > now_ + time_epsilon) return;
    post_locked(std::move(it->second));
    entries_.erase(it);
}

void RequestGate::post_locked(Entry&& entry) {
    // A transfer cut short has nothing to hand over, and a request released meanwhile takes
    // nothing: the check runs on the main thread, where requests are released.
    if (!entry.result) return;
    // The task captures the sink and a copy of the trace flag, not `this`, so it needs neither the
    // gate nor its mutex when it runs.
    post_([state = std::move(entry.state), result = std::move(entry.result), &t = trace_, trace = trace_on_] {
        if (state->abandoned) return;
        // Traced before the bytes are moved out below, since the line reports their size.
        if (trace) {
            t.line(result->network_error || result->http_error
                       ? "request failed: " + t.path(state->location)
                       : "request done: " + t.path(state->location) + " " + std::to_string(result->bytes.size()));
        }
        state->network_error = result->network_error;
        state->http_error = result->http_error;
        state->error = std::move(result->error);
        state->bytes = std::move(result->bytes);
        state->done = true;
    });
}

void RequestGate::hand_over_due_locked() {
    // Collected first because the map can't be erased from while the loop walks it. Pairs sort by
    // time, then ticket: tickets 1, 2 and 3 due at 5, 3 and 3 go out as 2, 3, 1.
    std::vector<std::pair<double, std::uint64_t>> due;
    for (const auto& [ticket, e] : entries_)
        if (e.arrived && !e.held && e.due <= now_ + time_epsilon) due.emplace_back(e.due, ticket);
    std::sort(due.begin(), due.end());
    for (const auto& [time, ticket] : due) {
        auto it = entries_.find(ticket);
        post_locked(std::move(it->second));
        entries_.erase(it);
    }
}

void RequestGate::advance_to(double game_time) {
    std::lock_guard lock(mutex_);
    // Game time leaves out the background: after 30 seconds away at game time 10, a frame at 10.1
    // gives 40.1 instead of falling back.
    now_ = game_time + away_;
    hand_over_due_locked();
}

void RequestGate::spend_in_background(double seconds) {
    std::lock_guard lock(mutex_);
    away_ += seconds;
    now_ += seconds;
    hand_over_due_locked();
}

std::optional<double> RequestGate::next_in_background() const {
    std::lock_guard lock(mutex_);
    std::optional<double> next;
    for (const auto& [ticket, e] : entries_)
        if (e.arrived && !e.held) next = std::min(next.value_or(e.due), e.due);
    // A result can be overdue while it waits for the next frame; it counts as 0 seconds, not a
    // negative wait.
    if (next) *next = std::max(0.0, *next - now_);
    return next;
}

void RequestGate::hold(bool on) {
    std::lock_guard lock(mutex_);
    hold_ = on;
}

bool RequestGate::release(std::optional<std::size_t> count) {
    std::lock_guard lock(mutex_);
    std::size_t held = 0;
    // Counted before anything changes, so asking for too many releases none. Requests still in
    // transfer count as well.
    for (const auto& [ticket, e] : entries_) held += e.held;
    if (count && *count > held) return false;
    std::size_t left = count.value_or(held);
    for (auto& [ticket, e] : entries_)
        if (e.held && left > 0) {
            e.held = false;
            --left;
        }
    // Released results that have already arrived and are due are posted right away.
    hand_over_due_locked();
    return true;
}

std::size_t RequestGate::held() const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& [ticket, e] : entries_) n += e.held;
    return n;
}

void RequestGate::set_latency(double seconds) {
    std::lock_guard lock(mutex_);
    latency_ = seconds;
}

std::string RequestGate::control(const std::vector<std::string>& args) {
    const std::string usage =
        "expected \"requests hold [on|off]\", \"requests release [N]\" or \"requests latency SECONDS\"";
    if (args.empty()) return "requests: " + usage;
    const std::string& word = args[0];
    if (word == "hold" && args.size() <= 2) {
        if (args.size() == 2 && args[1] != "on" && args[1] != "off")
            return "requests hold: expected on or off, got \"" + args[1] + "\"";
        hold(args.size() == 1 || args[1] == "on");
        return "";
    }
    if (word == "release" && args.size() <= 2) {
        std::optional<std::size_t> count;
        if (args.size() == 2) {
            constexpr int max_count = std::numeric_limits<int>::max();
            int n = 0;
            const std::string& w = args[1];
            auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), n);
            // Refuses "0", "3x" and numbers too large for an int, which from_chars reports as an
            // error.
            if (w.empty() || ec != std::errc() || end != w.data() + w.size() || n < 1)
                return "requests release: N must be an integer from 1 to " + std::to_string(max_count) + ", got \"" +
                       w + "\"";
            count = std::size_t(n);
        }
        if (!release(count)) {
            // release() fails only when given a count, so *count is set; it has also dropped the
            // mutex, which held() locks again.
            const std::size_t n = held();
            return "requests release " + std::to_string(*count) + ": only " + std::to_string(n) +
                   (n == 1 ? " request is" : " requests are") + " held";
        }
        return "";
    }
    if (word == "latency" && args.size() == 2) {
        auto seconds = seconds_of(args[1], max_latency_seconds);
        if (!seconds)
            return "requests latency: SECONDS must be a decimal number from 0 to 86400, got \"" + args[1] + "\"";
        set_latency(*seconds);
        return "";
    }
    return "requests: " + usage;
}

}  // namespace services::files
