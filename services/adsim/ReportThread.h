#pragma once

// The simulator's own thread. Events are scheduled at a game time; run_until(t) has the thread
// run, in order of time and then of scheduling, every event due by t (including those that
// events schedule in turn), and returns once it has. Events post the SDK's reports to the
// main-thread queue, so reports due by a frame's time are queued before that frame drains it.
// Some events wait for the app: they are what the user's time in front of the app brings about
// (closing a shown ad, the end of a video being watched), and the app's time in the background
// does not count for them (postpone_waiting).

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <queue>
#include <thread>
#include <vector>

namespace services::adsim {

class ReportThread {
public:
    ReportThread();
    ~ReportThread();
    ReportThread(const ReportThread&) = delete;
    ReportThread& operator=(const ReportThread&) = delete;

    // From any thread, the report thread's events included.
    void schedule(double due, std::function<void()> event, bool waits_for_app = false);
    // Moves every event that waits for the app `seconds` later. Not from the report thread.
    void postpone_waiting(double seconds);
    // Blocks until every event due by `time` has run. Not from the report thread.
    void run_until(double time);
    // Events not yet run.
    std::size_t pending() const;
    // The due time of the earliest event not yet run, if any; with `skip_waiting`, of those that
    // do not wait for the app.
    std::optional<double> next_due(bool skip_waiting = false) const;
    // On the report thread: the due time of the event running now; elsewhere `otherwise`.
    double time_or(double otherwise) const;

private:
    struct Item {
        double due;
        std::uint64_t seq;
        std::function<void()> event;
        bool waits_for_app;
    };
    struct Later {
        bool operator()(const Item& a, const Item& b) const { return a.due != b.due ? a.due > b.due : a.seq > b.seq; }
    };
    void loop();

    mutable std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::priority_queue<Item, std::vector<Item>, Later> items_;
    std::uint64_t next_seq_ = 0;
    std::uint64_t requested_ = 0, completed_ = 0;
    double target_ = 0;
    double running_due_ = 0;  // report thread only
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace services::adsim
