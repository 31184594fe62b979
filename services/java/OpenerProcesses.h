#pragma once

// Starts the desktop's file opener as a child process (posix_spawnp: the program is looked up
// in PATH, its argument list is passed as is, no shell ever sees it) and reaps the children.

#include <sys/types.h>

#include <string>
#include <vector>

namespace services::java {

class OpenerProcesses {
public:
    OpenerProcesses() = default;
    // Waits up to two seconds for children still running, then leaves them be.
    ~OpenerProcesses();
    OpenerProcesses(const OpenerProcesses&) = delete;
    OpenerProcesses& operator=(const OpenerProcesses&) = delete;

    // Runs `program` with the single argument `argument`; returns an error text ("" on success).
    std::string spawn(const std::string& program, const std::string& argument);
    // Waits up to `seconds` for all children; returns the exit statuses of those that ended
    // (-1 for one that did not exit normally).
    std::vector<int> wait(double seconds);
    int running() const { return int(children_.size()); }

private:
    void reap();
    std::vector<pid_t> children_;
};

}  // namespace services::java
