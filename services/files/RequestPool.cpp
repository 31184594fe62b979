#include "services/files/RequestPool.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <set>

namespace services::files {

using Clock = std::chrono::steady_clock;

// Held by the pool and by every worker, so a worker left running after the pool is gone still
// has what it touches.
struct RequestPool::Shared {
    Shared(platform::TraceSink& trace, platform::Poster post) : gate(trace, std::move(post)) {}
    RequestGate gate;
    Fetcher fetch;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable changed;  // a request finished or a worker ended
    struct Job {
        std::shared_ptr<platform::FileRequestState> state;
        Clock::time_point started;
        std::uint64_t ticket = 0;
    };
    std::deque<Job> queue;
    std::multiset<Clock::time_point> pending;  // start times of requests queued or running
    std::vector<bool> ended;
    bool stopping = false;
    std::atomic<bool> stopped{false};

    void run(const Job& job);
};

RequestPool::RequestPool(platform::TraceSink& trace, platform::Poster post, int workers, Fetcher fetcher)
    : shared_(std::make_shared<Shared>(trace, std::move(post))) {
    shared_->fetch = fetcher ? std::move(fetcher) : [](const std::string& location, const std::function<bool()>& stop) {
        return services::files::fetch(location, stop);
    };
    if (workers < 1) workers = 1;
    shared_->ended.assign(std::size_t(workers), false);
    for (std::size_t i = 0; i < std::size_t(workers); ++i) workers_.emplace_back(work, shared_, i);
}

RequestPool::~RequestPool() {
    std::unique_lock lock(shared_->mutex);
    shared_->stopping = true;
    for (const auto& job : shared_->queue) shared_->pending.erase(shared_->pending.find(job.started));
    shared_->queue.clear();
    shared_->stopped = true;
    shared_->wake.notify_all();
    shared_->changed.wait_for(lock, shutdown_wait, [this] {
        for (bool e : shared_->ended)
            if (!e) return false;
        return true;
    });
    for (std::size_t i = 0; i < workers_.size(); ++i) {
        if (shared_->ended[i]) {
            lock.unlock();
            workers_[i].join();
            lock.lock();
        } else {
            workers_[i].detach();
        }
    }
}

void RequestPool::start(std::shared_ptr<platform::FileRequestState> state) {
    const std::uint64_t ticket = shared_->gate.sent(state);
    {
        std::lock_guard lock(shared_->mutex);
        auto now = Clock::now();
        shared_->queue.push_back({std::move(state), now, ticket});
        shared_->pending.insert(now);
    }
    shared_->wake.notify_one();
}

RequestGate& RequestPool::gate() { return shared_->gate; }

bool RequestPool::wait_idle(double seconds) {
    auto bound = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::unique_lock lock(shared_->mutex);
    for (;;) {
        if (shared_->pending.empty()) return true;
        // The request started last is the one that may be waited for longest.
        auto deadline = *shared_->pending.rbegin() + bound;
        if (Clock::now() >= deadline) return false;
        shared_->changed.wait_until(lock, deadline);
    }
}

void RequestPool::work(const std::shared_ptr<Shared>& shared, std::size_t index) {
    for (;;) {
        Shared::Job job;
        {
            std::unique_lock lock(shared->mutex);
            shared->wake.wait(lock, [&] { return shared->stopping || !shared->queue.empty(); });
            if (shared->stopping) break;
            job = std::move(shared->queue.front());
            shared->queue.pop_front();
        }
        try {
            shared->run(job);
        } catch (...) {
            // Out of memory even for the error: the request cannot complete, and the app goes on.
        }
        {
            std::lock_guard lock(shared->mutex);
            shared->pending.erase(shared->pending.find(job.started));
        }
        shared->changed.notify_all();
    }
    {
        std::lock_guard lock(shared->mutex);
        shared->ended[index] = true;
    }
    shared->changed.notify_all();
}

void RequestPool::Shared::run(const Job& job) {
    const auto& state = job.state;
    auto stop = [this, &state] { return stopped.load() || state->abandoned.load(); };
    // Nothing may leave a worker: a failure of any kind becomes the request's error.
    std::shared_ptr<FetchResult> result;
    if (!stop()) {
        result = std::make_shared<FetchResult>();
        try {
            *result = fetch(state->location, stop);
        } catch (const std::exception& e) {
            *result = FetchResult{};
            result->network_error = true;
            result->error = "Request for \"" + state->location + "\" failed: " + e.what();
        } catch (...) {
            *result = FetchResult{};
            result->network_error = true;
            result->error = "Request for \"" + state->location + "\" failed";
        }
    }
    // A pool shutting down hands nothing over; a request released meanwhile only leaves the gate.
    if (stopped) return;
    if (state->abandoned) result.reset();
    gate.arrived(job.ticket, std::move(result));
}

}  // namespace services::files
