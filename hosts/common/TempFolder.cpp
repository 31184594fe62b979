#include "hosts/common/TempFolder.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "hosts/common/Options.h"

namespace hosts::common {

namespace fs = std::filesystem;

namespace {

constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

void remove_folder(const std::string& path) {
    // The app may still be writing into it: a file made meanwhile fails one pass, not the next.
    for (int pass = 0; pass < 3; ++pass) {
        std::error_code ec;
        fs::remove_all(path, ec);
        if (!ec) return;
    }
}

int signal_pipe[2] = {-1, -1};

// The handler only wakes the watcher: removing folders is no work for a signal handler.
extern "C" void on_ending_signal(int signo) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signo);
    [[maybe_unused]] ssize_t n = ::write(signal_pipe[1], &byte, 1);
    errno = saved;
}

// The folders alive now, and the thread that removes them when a signal ends the process.
class Registry {
public:
    static Registry& instance() {
        static Registry registry;
        return registry;
    }

    void add(const std::string& path) {
        std::lock_guard lock(mutex_);
        if (!watcher_.joinable()) start();
        folders_.push_back(path);
    }

    void remove(const std::string& path) {
        std::lock_guard lock(mutex_);
        remove_folder(path);
        folders_.erase(std::remove(folders_.begin(), folders_.end(), path), folders_.end());
    }

    // A process that ends through exit() without unwinding still takes its folders along.
    ~Registry() {
        if (!watcher_.joinable()) return;
        for (std::size_t i = 0; i < std::size(ending_signals); ++i)
            sigaction(ending_signals[i], &previous_[i], nullptr);
        const unsigned char stop = 0;
        [[maybe_unused]] ssize_t n = ::write(signal_pipe[1], &stop, 1);
        watcher_.join();
        for (const auto& f : folders_) remove_folder(f);
        ::close(signal_pipe[0]);
        ::close(signal_pipe[1]);
    }

private:
    void start() {
        if (::pipe2(signal_pipe, O_CLOEXEC) != 0) return;  // folders are still removed on ordinary exits
        watcher_ = std::thread([this] { watch(); });
        struct sigaction action {};
        action.sa_handler = on_ending_signal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (std::size_t i = 0; i < std::size(ending_signals); ++i) {
            sigaction(ending_signals[i], nullptr, &previous_[i]);
            // A signal the process was started to ignore stays ignored (nohup, background jobs).
            if (previous_[i].sa_handler != SIG_IGN) sigaction(ending_signals[i], &action, nullptr);
        }
    }

    void watch() {
        unsigned char signo = 0;
        while (true) {
            const ssize_t n = ::read(signal_pipe[0], &signo, 1);
            if (n < 0 && errno == EINTR) continue;
            if (n != 1 || signo == 0) return;
            {
                std::lock_guard lock(mutex_);
                for (const auto& f : folders_) remove_folder(f);
            }
            // End the process as the signal would have: its exit status tells the caller.
            std::signal(signo, SIG_DFL);
            sigset_t set;
            sigemptyset(&set);
            sigaddset(&set, signo);
            pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
            std::raise(signo);
            std::_Exit(128 + signo);
        }
    }

    std::mutex mutex_;
    std::vector<std::string> folders_;
    std::thread watcher_;
    struct sigaction previous_[std::size(ending_signals)]{};
};

}  // namespace

TempFolder::TempFolder(const std::string& what) {
    std::error_code ec;
    const fs::path area = fs::temp_directory_path(ec);
    if (ec) throw UsageError(fmt::format("no temporary folder for the {} folder: {}", what, ec.message()));
    std::string pattern = (area / fmt::format("modshelf-{}-XXXXXX", what)).string();
    if (!::mkdtemp(pattern.data()))
        throw UsageError(
            fmt::format("cannot create a temporary {} folder in {}: {}", what, area.string(), std::strerror(errno)));
    path_ = pattern;
    Registry::instance().add(path_);
}

TempFolder::~TempFolder() { Registry::instance().remove(path_); }

}  // namespace hosts::common
