#pragma once

// Starts the desktop's opener (the program that opens delivered packs and links) as a child
// process: posix_spawnp, so the program is looked up in PATH and its argument list is passed as is,
// no shell ever sees it. What the child prints is kept, never shown on the terminal behind the
// player's back; a waiter thread reaps it, and when it fails (ends with a status other than 0, or
// by a signal) the failure, with the first line it printed, is handed to the main thread.

#include <sys/types.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Poster.h"

namespace services::java {

class OpenerProcesses {
public:
    // `post` hands a failure to the main thread; without one, failures go unreported.
    explicit OpenerProcesses(platform::Poster post = {}) : post_(std::move(post)) {}
    // Waits up to two seconds for children still running, then leaves them be.
    ~OpenerProcesses();
    OpenerProcesses(const OpenerProcesses&) = delete;
    OpenerProcesses& operator=(const OpenerProcesses&) = delete;

    // Runs `program` with the single argument `argument`; returns an error text ("" on success).
    // `failed` runs on the main thread with what went wrong if the program then fails.
    std::string spawn(const std::string& program, const std::string& argument,
                      std::function<void(const std::string& error)> failed = {});
    // Waits up to `seconds` for all children; returns the exit statuses of those that ended
    // (-1 for one that did not exit normally).
    std::vector<int> wait(double seconds);
    // Waits for the children started less than `seconds` ago to end, each until it is that old:
    // a headless frame hears how a quick opener ended, never waiting long for one that stays.
    void settle(double seconds);
    int running() const;

private:
    struct Child;
    // What the waiters share with this object; they outlive it when a child outlives it.
    struct Shared {
        std::mutex mutex;
        std::condition_variable ended;
    };
    platform::Poster post_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::vector<std::shared_ptr<Child>> children_;
};

}  // namespace services::java
