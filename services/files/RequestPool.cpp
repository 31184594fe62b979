#include "services/files/RequestPool.h"

#include <chrono>

#include "services/common/MainQueue.h"
#include "services/files/Fetch.h"

namespace services::files {

RequestPool::RequestPool(int workers, Poster post) : post_(std::move(post)) {
    if (!post_) post_ = [](std::function<void()> work) { MainQueue::instance().post(std::move(work)); };
    if (workers < 1) workers = 1;
    for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
}

RequestPool::~RequestPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        pending_ -= int(queue_.size());
        queue_.clear();
    }
    stopped_ = true;
    wake_.notify_all();
    for (auto& t : workers_) t.join();
}

void RequestPool::start(std::shared_ptr<platform::FileRequestState> state) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(state));
        ++pending_;
    }
    wake_.notify_one();
}

bool RequestPool::wait_idle(double seconds) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return pending_ == 0; });
}

void RequestPool::work() {
    for (;;) {
        std::shared_ptr<platform::FileRequestState> state;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            state = std::move(queue_.front());
            queue_.pop_front();
        }
        run(state);
        {
            std::lock_guard lock(mutex_);
            --pending_;
        }
        idle_.notify_all();
    }
}

void RequestPool::run(const std::shared_ptr<platform::FileRequestState>& state) {
    if (state->abandoned) return;
    auto stop = [this, &state] { return stopped_.load() || state->abandoned.load(); };
    auto result = std::make_shared<FetchResult>(fetch(state->location, stop));
    if (stop()) return;
    post_([state, result] {
        if (state->abandoned) return;
        state->network_error = result->network_error;
        state->http_error = result->http_error;
        state->error = std::move(result->error);
        state->bytes = std::move(result->bytes);
        state->done = true;
    });
}

}  // namespace services::files
