/*
 * Keeps one process-wide failure handler in a function-local static; each registration replaces
 * it, and without one a report does nothing.
 */
#include "platform/HandOff.h"

namespace platform::handoffs {

namespace {
std::function<void(const HandOffFailure&)>& handler() {
    static std::function<void(const HandOffFailure&)> h;
    return h;
}
}  // namespace

void on_failure(std::function<void(const HandOffFailure&)> h) { handler() = std::move(h); }

void report_failure(const HandOffFailure& failure) {
    if (handler()) handler()(failure);
}

}  // namespace platform::handoffs
