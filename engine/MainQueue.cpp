/*
 * Queues posted work under one mutex and runs it in the thread that calls drain; each post also
 * wakes the threads blocked in wait.
 */
#include "engine/MainQueue.h"

#include <chrono>

namespace engine {

MainQueue& MainQueue::instance() {
    static MainQueue queue;
    return queue;
}

void MainQueue::post(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        items_.push_back(std::move(work));
    }
    posted_.notify_all();
}

int MainQueue::drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Swapping the items out lets them run without the mutex held, so an item may itself call
        // post without deadlock.
        batch.swap(items_);
    }
    for (auto& work : batch) work();
    return int(batch.size());
}

bool MainQueue::empty() const {
    std::lock_guard lock(mutex_);
    return items_.empty();
}

bool MainQueue::wait(double seconds) {
    std::unique_lock lock(mutex_);
    return posted_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return !items_.empty(); });
}

}  // namespace engine
