#pragma once

// Hands work from any thread to the main thread. Items run in the order they were posted when
// the frame drains the queue (step 1 of a frame).

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <utility>

namespace engine {

class MainQueue {
public:
    static MainQueue& instance();

    void post(std::function<void()> work);
    // post() as a function, for the services, which are handed where to post.
    std::function<void(std::function<void()>)> poster() {
        return [this](std::function<void()> work) { post(std::move(work)); };
    }
    // Runs everything posted so far (not what those items post in turn); returns how many ran.
    int drain();
    bool empty() const;
    // Blocks up to `seconds` for something to be posted (hosts sleeping between frames).
    bool wait(double seconds);

private:
    mutable std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> items_;
};

}  // namespace engine
