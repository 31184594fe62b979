#include "services/files/SafeWrite.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <random>
#include <string_view>
#include <vector>

namespace services::files {
namespace {

constexpr std::string_view prefix = ".modshelf-";
constexpr std::string_view suffix = ".tmp";

// FNV-1a: stable across builds and processes, which is all the name needs.
std::string name_hash(const std::string& name) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : name) h = (h ^ c) * 0x100000001b3ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

bool lower_hex(std::string_view s, std::size_t length) {
    return s.size() == length &&
           std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool runs(pid_t pid) { return pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH; }

// True for a temporary file of target `name` whose writer is gone: ours by exact name, and
// either from a process that no longer runs or of the older form that names no process.
bool stale_temporary(std::string_view entry, const std::string& name) {
    std::string legacy = "." + name + ".tmp-";
    if (entry.starts_with(legacy) && lower_hex(entry.substr(legacy.size()), 16)) return true;

    std::string head = std::string(prefix) + name_hash(name) + "-";
    if (!entry.starts_with(head) || !entry.ends_with(suffix) || entry.size() < head.size() + suffix.size())
        return false;
    std::string_view middle = entry.substr(head.size(), entry.size() - head.size() - suffix.size());
    std::size_t dash = middle.find('-');
    if (dash == std::string_view::npos || !lower_hex(middle.substr(dash + 1), 8)) return false;
    std::string_view digits = middle.substr(0, dash);
    long long pid = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty() || digits[0] == '0' ||
        pid > INT_MAX)
        return false;
    return !runs(pid_t(pid));
}

// Best effort: a temporary that cannot be removed does not stop the write.
void remove_stale_temporaries(const std::string& folder, const std::string& name) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> stale;
    while (const dirent* e = ::readdir(dir))
        if (stale_temporary(e->d_name, name)) stale.emplace_back(e->d_name);
    for (const auto& entry : stale) {
        struct stat st {};
        if (::fstatat(::dirfd(dir), entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            ::unlinkat(::dirfd(dir), entry.c_str(), 0);
    }
    ::closedir(dir);
}

}  // namespace

std::string temporary_name(const std::string& name, pid_t pid, std::uint32_t random) {
    char tail[32];
    std::snprintf(tail, sizeof tail, "-%d-%08x", int(pid), unsigned(random));
    return std::string(prefix) + name_hash(name) + tail + std::string(suffix);
}

int replace_file(const std::string& path, std::span<const std::uint8_t> bytes) {
    static thread_local std::mt19937 random{std::random_device{}()};
    std::size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string base = slash == std::string::npos ? "" : path.substr(0, slash + 1);

    remove_stale_temporaries(folder, name);

    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = base + temporary_name(name, ::getpid(), std::uint32_t(random()));
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return errno;
    }
    if (fd < 0) return EEXIST;

    auto abandon = [&](int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return err;
    };
    // In chunks, each handed to the disk at once, so the final flush has little left to wait for.
    constexpr std::size_t chunk = std::size_t(8) << 20;
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, std::min(chunk, bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon(errno);
        }
        ::sync_file_range(fd, off_t(done), off_t(n), SYNC_FILE_RANGE_WRITE);
        done += std::size_t(n);
    }
    if (::fsync(fd) != 0) return abandon(errno);
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return abandon(errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) return abandon(errno);

    // Make the rename itself durable; a folder that cannot be synced does not undo the write.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return 0;
}

}  // namespace services::files
