#pragma once

// The file-request backend: transfers run on a small pool of worker threads; each result passes
// the pool's gate (RequestGate.h), which posts it to the main thread, where it fills the
// request's state. A request released before its transfer ends (state->abandoned) is cut short
// and its result dropped.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/FileRequest.h"
#include "services/files/Fetch.h"
#include "services/files/RequestGate.h"

namespace services::files {

class RequestPool : public platform::FileRequestBackend {
public:
    // Performs one transfer; by default fetch() with the build's limits.
    using Fetcher = std::function<FetchResult(const std::string& location, const std::function<bool()>& stop)>;

    // How long the destructor waits for the workers.
    static constexpr std::chrono::seconds shutdown_wait{2};

    // `post` hands the results to the main thread; `trace` takes the gate's trace lines.
    RequestPool(platform::TraceSink& trace, platform::Poster post, int workers = 4, Fetcher fetcher = {});
    // Abandons whatever is still queued or running and joins the workers. A worker still busy
    // after shutdown_wait (stuck in a call that does not heed the abandonment) is left to end on
    // its own; it posts nothing.
    ~RequestPool() override;
    RequestPool(const RequestPool&) = delete;
    RequestPool& operator=(const RequestPool&) = delete;

    void start(std::shared_ptr<platform::FileRequestState> state) override;

    // Blocks until every request started so far has finished and its result is posted (or it
    // was dropped), but waits for no request beyond `seconds` after it was started: false when
    // one is still running then. A host with virtual time calls it before each frame, so a
    // request completes on the frame after the one that sent it, and a slow one holds frames
    // back for `seconds` in all, not on every frame.
    bool wait_idle(double seconds);

    // Where results wait before their hand-over: the host's controls and clock go there.
    RequestGate& gate();

private:
    struct Shared;
    static void work(const std::shared_ptr<Shared>& shared, std::size_t index);

    std::shared_ptr<Shared> shared_;
    std::vector<std::thread> workers_;
};

}  // namespace services::files
