/*
 * Starts child processes and collects them without ever blocking in waitpid. A started pid goes
 * into children_ and stays there until a WNOHANG call no longer finds it running, so running()
 * also counts children that have exited but are not collected yet. spawn() first collects what has
 * ended; wait() polls the same list until it is empty or the time is up.
 */
#include "services/java/OpenerProcesses.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

extern char** environ;

namespace services::java {

OpenerProcesses::~OpenerProcesses() { wait(2.0); }

std::string OpenerProcesses::spawn(const std::string& program, const std::string& argument) {
    reap();
    if (program.empty()) return "no opener command is set";
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()), nullptr};
    pid_t pid = 0;
    int err = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (err != 0) return "cannot run \"" + program + "\": " + std::strerror(err);
    children_.push_back(pid);
    return "";
}

std::vector<int> OpenerProcesses::wait(double seconds) {
    std::vector<int> statuses;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::vector<pid_t> pending = children_;
    std::vector<pid_t> still;
    while (!pending.empty()) {
        still.clear();
        for (pid_t pid : pending) {
            int status = 0;
            pid_t r = ::waitpid(pid, &status, WNOHANG);
            // ECHILD means there is no such child left to wait for, so the pid is dropped with -1
            // instead of being polled until the deadline.
            if (r == pid || (r < 0 && errno == ECHILD))
                statuses.push_back(r == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1);
            else
                still.push_back(pid);
        }
        pending = still;
        // The deadline is checked after a pass, so even wait(0) polls each child once.
        if (pending.empty() || std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    children_ = pending;
    return statuses;
}

void OpenerProcesses::reap() {
    std::vector<pid_t> still;
    for (pid_t pid : children_) {
        int status = 0;
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        // Zero means still running; the status of an ended child is not kept for a later wait().
        if (r == 0) still.push_back(pid);
    }
    children_ = still;
}

}  // namespace services::java
