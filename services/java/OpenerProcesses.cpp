/*
 * Runs the opener as a child with its output on a pipe and follows it from a thread of its own.
 * spawn() starts the process and adds a Child to the list. Its waiter thread reads the pipe to the
 * end, reaps the process, posts a failure if there was one, and then marks the Child done under
 * the shared mutex. wait() and settle() sleep on the condition variable signalled there; wait()
 * also joins the finished waiters and drops their entries.
 */
#include "services/java/OpenerProcesses.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

extern char** environ;

namespace services::java {

namespace {
// Checked before a chunk is added, so the text can pass it by less than one buffer: 4095 bytes
// held plus a read of 512 gives 4607.
constexpr std::size_t kept_output = 4096;  // bytes of what a child prints that are kept

// The first line of what the child printed, without its end.
std::string first_line(const std::string& output) {
    std::string line = output.substr(0, output.find('\n'));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}
}  // namespace

// Owned by both the list and the waiter thread, so it lasts until the later of the two lets go.
// done and status are written under the shared mutex and must be read under it.
struct OpenerProcesses::Child {
    pid_t pid = 0;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    std::thread waiter;
    bool done = false;
    int status = -1;
};

OpenerProcesses::~OpenerProcesses() {
    wait(2.0);
    // A child still running keeps its waiter, which holds nothing of this object.
    std::lock_guard lock(shared_->mutex);
    // Destroying a thread that is still joinable ends the whole program, so each one left must be
    // detached.
    for (auto& child : children_) child->waiter.detach();
}

std::string OpenerProcesses::spawn(const std::string& program, const std::string& argument,
                                   std::function<void(const std::string& error)> failed) {
    if (program.empty()) return "no opener command is set";
    wait(0);  // lets go of the children that have ended
    int out[2];
    // Close-on-exec keeps both pipe ends out of other programs started meanwhile; a stray copy of
    // the write end would keep the waiter reading. The dup2 actions below make copies without that
    // flag, so this child does keep its output.
    if (::pipe2(out, O_CLOEXEC) != 0) return std::string("cannot run \"" + program + "\": ") + std::strerror(errno);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number instead of setting errno, hence strerror(err) below.
    const int err = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (err != 0) {
        ::close(out[0]);
        return "cannot run \"" + program + "\": " + std::strerror(err);
    }
    auto child = std::make_shared<Child>();
    child->pid = pid;
    // Held until the child is in the list: the waiter needs this mutex to mark it done, so even a
    // child that ends at once is never done before its waiter is stored.
    std::lock_guard lock(shared_->mutex);
    child->waiter =
        std::thread([shared = shared_, child, fd = out[0], program, post = post_, failed = std::move(failed)] {
            std::string output;
            char buffer[512];
            // The read gives 0 only once every copy of the write end is closed, which is why the
            // parent closed its own above.
            for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) break;
                // Output beyond the limit is still read and thrown away; otherwise a talkative
                // child would block on a full pipe and never end.
                if (output.size() < kept_output) output.append(buffer, std::size_t(n));
            }
            ::close(fd);
            int status = 0;
            while (::waitpid(child->pid, &status, 0) < 0 && errno == EINTR) {
            }
            const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            if (code != 0 && failed && post) {
                std::string error = code < 0 ? "\"" + program + "\" was ended by a signal"
                                             : "\"" + program + "\" ended with status " + std::to_string(code);
                if (const std::string said = first_line(output); !said.empty()) error += ": " + said;
                // Posted before done is set, so when wait() returns a child's status its failure
                // has already been handed over.
                post([failed, error] { failed(error); });
            }
            std::lock_guard done_lock(shared->mutex);
            child->status = code;
            child->done = true;
            shared->ended.notify_all();
        });
    children_.push_back(std::move(child));
    return "";
}

std::vector<int> OpenerProcesses::wait(double seconds) {
    std::unique_lock lock(shared_->mutex);
    // With 0 seconds this only checks and moves on; with no children the condition holds at once.
    shared_->ended.wait_for(lock, std::chrono::duration<double>(seconds), [&] {
        return std::all_of(children_.begin(), children_.end(), [](const auto& c) { return c->done; });
    });
    std::vector<int> statuses;
    std::vector<std::shared_ptr<Child>> still;
    for (auto& child : children_) {
        if (!child->done) {
            still.push_back(child);
            continue;
        }
        statuses.push_back(child->status);
        // Unlocked for the join so that the waiters of other children can take the mutex and
        // finish meanwhile.
        lock.unlock();
        child->waiter.join();
        lock.lock();
    }
    children_ = std::move(still);
    return statuses;
}

void OpenerProcesses::settle(double seconds) {
    std::unique_lock lock(shared_->mutex);
    for (const auto& child : children_) {
        // The limit counts from each child's start: with 0.5 seconds, one started 0.2 seconds ago
        // gets 0.3 more, and an older one is not waited for. Nothing is joined or removed here;
        // that is left to wait().
        const auto until = child->started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                std::chrono::duration<double>(seconds));
        shared_->ended.wait_until(lock, until, [&] { return child->done; });
    }
}

int OpenerProcesses::running() const {
    std::lock_guard lock(shared_->mutex);
    return int(std::count_if(children_.begin(), children_.end(), [](const auto& c) { return !c->done; }));
}

}  // namespace services::java
