#pragma once

// Hand-offs of the app to the world outside it that can fail after the call has returned: a link
// or a delivered pack given to the desktop's opener, which ends in failure later. Whoever hands
// it over (a host, a service) reports the failure on the main thread; the app tells the player.

#include <functional>
#include <string>

namespace platform {

struct HandOffFailure {
    enum class Kind { Link, Content };
    Kind kind = Kind::Link;
    std::string target;  // the link, or the path of the pack
    std::string error;   // what went wrong, in the words of whoever reports it
};

namespace handoffs {
// The app's answer to a failure; replaces the one before. Main thread.
void on_failure(std::function<void(const HandOffFailure&)> handler);
// Main thread: passes the failure to the app's handler, if it has one.
void report_failure(const HandOffFailure& failure);
}  // namespace handoffs

}  // namespace platform
