/*
 * Runs scheduled events on one thread of its own, in simulated time that moves only when run_until
 * is called. The caller blocks there until the thread has run what is due, so the two take turns.
 * Events run with the mutex free and may schedule more, but must not call run_until, which would
 * wait for itself. An exception leaving an event would end the program.
 */
#include "services/adsim/ReportThread.h"

namespace services::adsim {

// The thread starts inside the initialiser, so thread_ has to be declared after the members loop
// uses.
ReportThread::ReportThread() : thread_([this] { loop(); }) {}

ReportThread::~ReportThread() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so that loop cannot miss it between its test and its sleep; events
        // left in the queue are dropped.
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void ReportThread::schedule(double due, std::function<void()> event, bool waits_for_app) {
    std::lock_guard lock(mutex_);
    items_.push(Item{due, next_seq_++, std::move(event), waits_for_app});
}

void ReportThread::postpone_waiting(double seconds) {
    std::lock_guard lock(mutex_);
    // A priority queue cannot change keys in place, so it is emptied and refilled. Postponed by 5,
    // a waiting item due at 12 moves to 17, behind one due at 13 that does not wait.
    std::vector<Item> items;
    items.reserve(items_.size());
    while (!items_.empty()) {
        items.push_back(std::move(const_cast<Item&>(items_.top())));
        items_.pop();
    }
    for (auto& item : items) {
        if (item.waits_for_app) item.due += seconds;
        items_.push(std::move(item));
    }
}

void ReportThread::run_until(double time) {
    std::unique_lock lock(mutex_);
    // Nothing due and the thread idle: no round trip to it (most frames of a session).
    if (completed_ == requested_ && (items_.empty() || items_.top().due > time)) return;
    const std::uint64_t ticket = ++requested_;
    target_ = time;
    wake_.notify_all();
    done_.wait(lock, [&] { return completed_ >= ticket; });
}

std::size_t ReportThread::pending() const {
    std::lock_guard lock(mutex_);
    return items_.size();
}

std::optional<double> ReportThread::next_due(bool skip_waiting) const {
    std::lock_guard lock(mutex_);
    if (items_.empty()) return std::nullopt;
    if (!skip_waiting) return items_.top().due;
    // Asked only while the app is in the background, of a handful of items.
    std::optional<double> due;
    for (auto copy = items_; !copy.empty() && !due; copy.pop())
        if (!copy.top().waits_for_app) due = copy.top().due;
    return due;
}

double ReportThread::time_or(double otherwise) const {
    // Inside an event the time is the event's own due time, not run_until's target, so follow-ups
    // can be timed from it. Only this thread writes running_due_, so reading it here needs no
    // lock.
    return std::this_thread::get_id() == thread_.get_id() ? running_due_ : otherwise;
}

void ReportThread::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || completed_ < requested_; });
        if (stopping_) return;
        // Taken before the round starts, so a request made in mid-round still exceeds completed_
        // and gets a round of its own.
        const std::uint64_t ticket = requested_;
        // The queue is looked at again after each event: at target 10, an event due at 4 that
        // schedules one for 7 has it run in this round, before one due at 9.
        while (!items_.empty() && items_.top().due <= target_) {
            running_due_ = items_.top().due;
            auto event = std::move(const_cast<Item&>(items_.top()).event);
            items_.pop();
            lock.unlock();
            event();
            lock.lock();
        }
        completed_ = ticket;
        done_.notify_all();
    }
}

}  // namespace services::adsim
