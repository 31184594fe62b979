#pragma once

// The file-request backend: transfers run on a small pool of worker threads; each result is
// posted to the main thread, where it fills the request's state. A request released before its
// transfer ends (state->abandoned) is cut short and its result dropped.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "app/platform/FileRequest.h"

namespace services::files {

class RequestPool : public platform::FileRequestBackend {
public:
    // `post` hands work to the main thread; by default services::MainQueue.
    using Poster = std::function<void(std::function<void()>)>;
    explicit RequestPool(int workers = 4, Poster post = {});
    // Abandons whatever is still queued or running and joins the workers.
    ~RequestPool() override;
    RequestPool(const RequestPool&) = delete;
    RequestPool& operator=(const RequestPool&) = delete;

    void start(std::shared_ptr<platform::FileRequestState> state) override;

    // Blocks until every request started so far has finished and its result is posted (or it
    // was dropped), at most `seconds`; false on timeout. A host with virtual time calls it
    // before each frame, so a request completes on the frame after the one that sent it.
    bool wait_idle(double seconds);

private:
    void work();
    void run(const std::shared_ptr<platform::FileRequestState>& state);

    Poster post_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    int pending_ = 0;  // queued or running
    std::deque<std::shared_ptr<platform::FileRequestState>> queue_;
    bool stopping_ = false;
    std::atomic<bool> stopped_{false};
    std::vector<std::thread> workers_;
};

}  // namespace services::files
