#pragma once

// Where a file request's result waits between the end of its transfer and its hand-over to the
// main thread. By default a result is handed over as soon as its transfer ends. A host may hold
// every new request in flight until it releases it, and give every new request a duration: its
// result is then handed over no earlier than that many seconds after it was sent, on the
// outside world's clock (game time, plus the time the app spends in the background).
//
// With the trace on, a request is one line when it is sent and one when its result is handed
// over: "request: LOCATION", then "request done: LOCATION BYTES" or "request failed: LOCATION".
// A request released first (its routine ended) has no second line: its result reaches nobody.
//
// Threads: arrived() is called by the transfer workers; everything else on the main thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileRequest.h"
#include "platform/Poster.h"
#include "platform/TraceSink.h"
#include "services/files/Fetch.h"

namespace services::files {

// `requests latency`: a day, far longer than any session needs.
constexpr double max_latency_seconds = 86'400;

class RequestGate {
public:
    // `trace` takes the trace lines, on the main thread; it outlives the work posted through `post`.
    RequestGate(platform::TraceSink& trace, platform::Poster post);

    void set_trace(bool on);
    // Results are handed over only at the start of a frame (advance_to) or in the background, by
    // time then ticket, never as their transfer ends: their order among what else a frame brings
    // (the ad SDK's reports) then never depends on how fast a transfer ran. Headless sessions
    // ask for this; a window hands results over as they come.
    void hand_over_at_frames(bool on);

    // Main thread: a request is sent. Returns its ticket for arrived().
    std::uint64_t sent(const std::shared_ptr<platform::FileRequestState>& state);
    // Any thread: the transfer of `ticket` ended; `result` is null when it was cut short.
    void arrived(std::uint64_t ticket, std::shared_ptr<FetchResult> result);

    // Host: the frame's game time, at the start of every frame.
    void advance_to(double game_time);
    // Host: the app spends `seconds` in the background; results due meanwhile are handed over.
    void spend_in_background(double seconds);
    // Seconds until the next result that waits only for its time is due, if any.
    std::optional<double> next_in_background() const;

    // New requests are held (or no longer held; those held stay so until released).
    void hold(bool on);
    // Releases the oldest `count` held requests, or all of them; false (releasing none) when
    // fewer are held.
    bool release(std::optional<std::size_t> count);
    std::size_t held() const;
    // Duration of every new request, 0 to max_latency_seconds.
    void set_latency(double seconds);

    // Session controls: the words after "requests"; "" or an error text.
    std::string control(const std::vector<std::string>& args);

private:
    struct Entry {
        std::shared_ptr<platform::FileRequestState> state;
        bool held = false;
        double due = 0;
        bool arrived = false;
        std::shared_ptr<FetchResult> result;
    };
    // Locked: hands over every arrived, released result whose time has come, by time then ticket.
    void hand_over_due_locked();
    void post_locked(Entry&& entry);

    platform::TraceSink& trace_;
    platform::Poster post_;
    mutable std::mutex mutex_;
    std::map<std::uint64_t, Entry> entries_;  // by ticket: the order the requests were sent in
    std::uint64_t next_ticket_ = 1;
    double now_ = 0;   // game time plus time in the background
    double away_ = 0;  // time in the background
    bool hold_ = false;
    double latency_ = 0;
    bool trace_on_ = false;
    bool at_frames_ = false;
};

}  // namespace services::files
