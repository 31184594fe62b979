/*
 * Hands a file request to the installed backend and lets a coroutine wait for its end. Request,
 * backend and waiting coroutine meet in one shared state.
 */
#include "platform/FileRequest.h"

#include <stdexcept>

namespace platform {

namespace {
FileRequestBackend* backend = nullptr;
std::atomic<int> live{0};
}  // namespace

void install_file_request_backend(FileRequestBackend* b) { backend = b; }

std::unique_ptr<FileRequest> FileRequest::get(std::string location) {
    return std::unique_ptr<FileRequest>(new FileRequest(std::move(location)));
}

FileRequest::FileRequest(std::string location) : state_(std::make_shared<FileRequestState>()) {
    state_->location = std::move(location);
    ++live;
}

FileRequest::~FileRequest() {
    // The state may outlive the request; this flag tells whoever still holds it.
    state_->abandoned = true;
    --live;
}

int FileRequest::live_count() { return live.load(); }

void FileRequest::begin() {
    if (sent_) return;
    sent_ = true;
    if (!backend) {
        state_->done = true;
        state_->network_error = true;
        state_->error = "No file request service is installed";
        return;
    }
    backend->start(state_);
}

void FileRequest::Awaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    request->begin();
    // Resumes on a frame after completion, never at once.
    std::shared_ptr<FileRequestState> state = request->state_;
    // Captures the state, not the request, so the check stays valid even if the request goes
    // first.
    detail::suspend_until(h, [state] { return state->done; });
}

}  // namespace platform
