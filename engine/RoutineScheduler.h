#pragma once

// Keeps every running routine with its owner and its wait. Sleeping routines sit in a deadline
// heap and cost nothing per frame; condition waits are tested once a frame.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "platform/Routine.h"

namespace engine {

class RoutineScheduler {
public:
    using Handle = platform::Routine::Handle;
    // Called with the exception text when a routine ends by an exception.
    explicit RoutineScheduler(std::function<void(const std::string&)> on_error);
    ~RoutineScheduler();

    // Takes the routine over and runs it up to its first wait.
    void start(platform::Object& owner, platform::Routine routine);
    void sleep(Handle h, double until);
    void wait_until(Handle h, std::function<bool()> predicate, std::uint64_t frame);
    // Resumes what is due at `time` in frame `frame`.
    void resume_due(double time, std::uint64_t frame);
    // Ends (without resuming) every routine owned by `owner`.
    void end_owned_by(const platform::Object& owner);
    void end_all();

    std::optional<double> next_deadline() const;
    bool has_condition_waits() const;
    std::size_t size() const { return entries_.size(); }
    double now() const { return now_; }
    void set_now(double t) { now_ = t; }

private:
    struct Entry {
        Handle handle;
        const platform::Object* owner = nullptr;
        enum class Wait { None, Sleep, Until } wait = Wait::None;
        double deadline = 0;
        std::function<bool()> predicate;
        std::uint64_t wait_frame = 0;
        std::uint64_t wait_seq = 0;
        bool running = false;
        bool cancelled = false;
    };
    void run(std::uint64_t id);
    void destroy(std::uint64_t id);

    std::function<void(const std::string&)> on_error_;
    std::map<std::uint64_t, Entry> entries_;
    using HeapItem = std::pair<double, std::uint64_t>;  // deadline, wait sequence
    // Sleepers by deadline; items of waits that ended meanwhile are dropped when they surface.
    mutable std::priority_queue<HeapItem, std::vector<HeapItem>, std::greater<>> heap_;
    std::map<std::uint64_t, std::uint64_t> by_seq_;  // wait sequence -> id, every wait
    std::set<std::uint64_t> until_seqs_;             // the condition waits among them
    std::uint64_t next_id_ = 1, next_seq_ = 1;
    double now_ = 0;
};

}  // namespace engine
