#pragma once

// File requests: a GET for an absolute path, a file:// URL or an http(s):// URL. The request
// completes in the background; its result is handed to the main thread, and a routine that
// awaits it resumes on a frame after completion. Destroying the request releases it (an
// unfinished transfer is abandoned), so a routine cut short releases its request through RAII.

#include <atomic>
#include <coroutine>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Bytes.h"
#include "platform/Routine.h"

namespace platform {

// Shared between the request and the backend. Result fields are written on the main thread
// only; `abandoned` may be read by a worker to stop early.
struct FileRequestState {
    std::string location;
    bool done = false;
    bool network_error = false;
    bool http_error = false;
    std::string error;
    Bytes bytes;
    std::atomic<bool> abandoned{false};
};

// Installed by the host (services/ implement it).
class FileRequestBackend {
public:
    virtual ~FileRequestBackend() = default;
    // Begins the transfer; the backend fills `state` on the main thread when it completes.
    virtual void start(std::shared_ptr<FileRequestState> state) = 0;
};

class FileRequest {
public:
    static std::unique_ptr<FileRequest> get(std::string location);
    ~FileRequest();
    FileRequest(const FileRequest&) = delete;
    FileRequest& operator=(const FileRequest&) = delete;

    const std::string& location() const { return state_->location; }
    bool is_done() const { return state_->done; }
    bool is_network_error() const { return state_->network_error; }
    bool is_http_error() const { return state_->http_error; }
    const std::string& error() const { return state_->error; }
    const Bytes& bytes() const { return state_->bytes; }

    // Sends the request (once) and suspends the awaiting routine until it has completed.
    struct Awaiter {
        FileRequest* request;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
        void await_resume() const noexcept {}
    };
    Awaiter send() { return Awaiter{this}; }

    // Requests alive in this process: a released request is no longer counted.
    static int live_count();

private:
    explicit FileRequest(std::string location);
    void begin();
    std::shared_ptr<FileRequestState> state_;
    bool sent_ = false;
};

void install_file_request_backend(FileRequestBackend* backend);

}  // namespace platform
