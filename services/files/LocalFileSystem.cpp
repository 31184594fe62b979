/*
 * Joins paths, tests for files and replaces whole files, turning error numbers into FileError
 * texts and tracing only the writes that succeeded.
 */
#include "services/files/LocalFileSystem.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "services/files/SafeWrite.h"

namespace services::files {
namespace {

[[noreturn]] void fail(const std::string& path, int err) {
    throw platform::FileError("Cannot write \"" + path + "\": " + std::strerror(err));
}

}  // namespace

std::string LocalFileSystem::join(const std::string& a, const std::string& b) const {
    if (a.empty()) return b;
    if (b.empty()) return a;
    // Slashes at the seam collapse to one: "/a//" and "/b" give "/a/b". A first part made of
    // slashes alone leaves an empty head, so "/" and "b" give "/b".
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

void LocalFileSystem::write_all_bytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    if (path.empty()) throw platform::FileError("Cannot write a file with an empty path");
    // A trailing slash can only name a folder, so it is refused before replace_file() is tried.
    if (path.back() == '/') fail(path, EISDIR);
    if (int err = replace_file(path, bytes)) fail(path, err);
    trace_.line("write: " + trace_.path(path) + " " + std::to_string(bytes.size()));
}

}  // namespace services::files
