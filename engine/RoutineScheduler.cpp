/*
 * Runs coroutines in turns: start runs one to its first wait, and resume_due, called with the time
 * and frame number, continues those whose wait is over. A routine suspends by calling sleep or
 * wait_until with its own handle, which files the wait under a fresh sequence number. Entries are
 * found by id, waits by sequence number, and destroy takes a routine out of both before freeing
 * its coroutine frame. All resuming goes through run, which also deals with finished, failed and
 * cancelled routines.
 */
#include "engine/RoutineScheduler.h"

#include <algorithm>
#include <exception>

namespace engine {

namespace {
// Absorbs rounding in deadlines: 0.1 + 0.2 comes out slightly above 0.3 in doubles, yet counts as
// due at 0.3.
constexpr double time_epsilon = 1e-9;

// An exception_ptr can only be inspected by throwing it again, hence the try block.
std::string describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}
}  // namespace

RoutineScheduler::RoutineScheduler(std::function<void(const std::string&)> on_error) : on_error_(std::move(on_error)) {}

RoutineScheduler::~RoutineScheduler() { end_all(); }

void RoutineScheduler::start(platform::Object& owner, platform::Routine routine) {
    Handle h = routine.release();
    if (!h) return;
    const std::uint64_t id = next_id_++;
    // The id travels in the promise because sleep and wait_until receive just the handle. The
    // entry must exist before run, as the body may wait at once.
    h.promise().id = id;
    Entry& e = entries_[id];
    e.handle = h;
    e.owner = &owner;
    run(id);
}

void RoutineScheduler::run(std::uint64_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    // While this is set, end_owned_by and end_all only mark the entry, since a coroutine must not
    // be destroyed while it executes.
    it->second.running = true;
    it->second.wait = Entry::Wait::None;
    Handle h = it->second.handle;
    h.resume();
    // The map node is stable: entries added meanwhile do not move it, and only this call
    // erases a running entry.
    Entry& e = it->second;
    e.running = false;
    if (h.done()) {
        // Taken out before destroy, because the promise dies with the coroutine frame. The
        // callback runs after the entry is gone.
        std::exception_ptr error = h.promise().error;
        destroy(id);
        if (error) on_error_(describe(error));
    } else if (e.cancelled) {
        destroy(id);
    }
}

void RoutineScheduler::sleep(Handle h, double until) {
    Entry& e = entries_.at(h.promise().id);
    e.wait = Entry::Wait::Sleep;
    e.deadline = until;
    e.wait_seq = next_seq_++;
    by_seq_[e.wait_seq] = h.promise().id;
    heap_.push({until, e.wait_seq});
}

void RoutineScheduler::wait_until(Handle h, std::function<bool()> predicate, std::uint64_t frame) {
    Entry& e = entries_.at(h.promise().id);
    e.wait = Entry::Wait::Until;
    e.predicate = std::move(predicate);
    e.wait_frame = frame;
    e.wait_seq = next_seq_++;
    by_seq_[e.wait_seq] = h.promise().id;
    until_seqs_.insert(e.wait_seq);
}

void RoutineScheduler::resume_due(double time, std::uint64_t frame) {
    now_ = time;
    // Due sleepers and every condition wait, in the order their waits began; waits that begin
    // while this runs are looked at in the next frame.
    std::vector<std::uint64_t> seqs;
    while (!heap_.empty() && heap_.top().first <= time + time_epsilon) {
        seqs.push_back(heap_.top().second);
        heap_.pop();
    }
    seqs.insert(seqs.end(), until_seqs_.begin(), until_seqs_.end());
    // Sequence numbers give the order in which waits began: sleepers 5 and 3 with condition wait 4
    // are handled as 3, 4, 5.
    std::sort(seqs.begin(), seqs.end());
    for (std::uint64_t seq : seqs) {
        auto s = by_seq_.find(seq);
        if (s == by_seq_.end()) continue;  // ended meanwhile
        const std::uint64_t id = s->second;
        Entry& e = entries_.at(id);
        if (e.wait == Entry::Wait::Until) {
            // A condition wait begun in frame 7 is first tested in frame 8.
            if (e.wait_frame >= frame) continue;
            bool ready = false;
            try {
                ready = e.predicate();
            } catch (const std::exception& ex) {
                // The routine is ended without being resumed, so it cannot catch what its
                // condition threw.
                destroy(id);
                on_error_(ex.what());
                continue;
            }
            if (!ready) continue;
        }
        // Cleared before run, where the routine may file its next wait under a new number.
        by_seq_.erase(s);
        until_seqs_.erase(seq);
        run(id);
    }
}

void RoutineScheduler::destroy(std::uint64_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    // Sequence numbers start at 1, so the 0 of a routine that never waited matches nothing. Heap
    // items stay behind and are dropped later, when their number is no longer in by_seq_.
    by_seq_.erase(it->second.wait_seq);
    until_seqs_.erase(it->second.wait_seq);
    Handle h = it->second.handle;
    entries_.erase(it);
    h.destroy();  // runs the frame's destructors: whatever the routine held is released
}

void RoutineScheduler::end_owned_by(const platform::Object& owner) {
    // Ids are collected first because destroy erases from the map, and destructors it runs may end
    // further routines; hence the second lookup below.
    std::vector<std::uint64_t> ids;
    for (auto& [id, e] : entries_)
        if (e.owner == &owner) ids.push_back(id);
    for (std::uint64_t id : ids) {
        auto it = entries_.find(id);
        if (it == entries_.end()) continue;
        if (it->second.running)
            it->second.cancelled = true;
        else
            destroy(id);
    }
}

void RoutineScheduler::end_all() {
    std::vector<std::uint64_t> ids;
    for (auto& [id, e] : entries_) ids.push_back(id);
    for (std::uint64_t id : ids) {
        auto it = entries_.find(id);
        if (it == entries_.end()) continue;
        if (it->second.running)
            it->second.cancelled = true;
        else
            destroy(id);
    }
}

// Drops leftover heap items of ended waits first, so a dead sleeper does not set the deadline.
// Covers sleepers only; condition waits need has_condition_waits.
std::optional<double> RoutineScheduler::next_deadline() const {
    while (!heap_.empty() && !by_seq_.count(heap_.top().second)) heap_.pop();
    if (heap_.empty()) return std::nullopt;
    return heap_.top().first;
}

bool RoutineScheduler::has_condition_waits() const { return !until_seqs_.empty(); }

}  // namespace engine
