#include "services/files/LocalFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

#include "services/common/Trace.h"

namespace services::files {
namespace {

[[noreturn]] void fail(const std::string& path, int err) {
    throw platform::FileError("Cannot write \"" + path + "\": " + std::strerror(err));
}

std::string folder_of(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string temp_name(const std::string& path) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    std::size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    char suffix[17];
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
    return folder + "." + name + ".tmp-" + suffix;
}

}  // namespace

std::string LocalFileSystem::join(const std::string& a, const std::string& b) const {
    if (a.empty()) return b;
    if (b.empty()) return a;
    std::size_t end = a.find_last_not_of('/');
    std::string head = end == std::string::npos ? "" : a.substr(0, end + 1);
    std::size_t begin = b.find_first_not_of('/');
    std::string tail = begin == std::string::npos ? "" : b.substr(begin);
    return head + "/" + tail;
}

bool LocalFileSystem::exists(const std::string& path) const {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

void LocalFileSystem::write_all_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    if (path.empty()) throw platform::FileError("Cannot write a file with an empty path");
    if (path.back() == '/') fail(path, EISDIR);

    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = temp_name(path);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) fail(path, errno);
    }
    if (fd < 0) fail(path, EEXIST);

    auto abandon = [&](int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        fail(path, err);
    };
    // In chunks, each handed to the disk at once, so the final flush has little left to wait for.
    constexpr std::size_t chunk = std::size_t(8) << 20;
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, std::min(chunk, bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR) continue;
            abandon(errno);
        }
        ::sync_file_range(fd, off_t(done), off_t(n), SYNC_FILE_RANGE_WRITE);
        done += std::size_t(n);
    }
    if (::fsync(fd) != 0) abandon(errno);
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) abandon(errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) abandon(errno);

    // Make the rename itself durable; a folder that cannot be synced does not undo the write.
    int dir = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    Trace::instance().line("write: " + Trace::instance().path(path) + " " + std::to_string(bytes.size()));
}

}  // namespace services::files
