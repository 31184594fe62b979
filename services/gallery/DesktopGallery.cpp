#include "services/gallery/DesktopGallery.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "services/common/Trace.h"

namespace services {

namespace {

bool is_absolute(const char* value) { return value && value[0] == '/'; }

// A single path component: album and file names never reach outside the gallery root.
std::string check_name(const std::string& what, const std::string& name) {
    if (name.empty()) return what + " name is empty";
    if (name == "." || name == ".." || name.find('/') != std::string::npos || name.find('\0') != std::string::npos)
        return what + " name \"" + name + "\" is not a plain file name";
    return "";
}

std::string errno_text(const std::string& action, const std::string& path, int error) {
    return action + " " + path + ": " + std::strerror(error);
}

// Writes every byte to `fd`; returns errno of the failure or 0.
int write_all(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += std::size_t(n);
    }
    return 0;
}

}  // namespace

std::string gallery_root_from(const char* xdg_pictures_dir, const char* home) {
    if (is_absolute(xdg_pictures_dir)) return xdg_pictures_dir;
    if (is_absolute(home)) return (std::filesystem::path(home) / "Pictures").string();
    throw std::runtime_error(
        "gallery: no folder for the gallery: XDG_PICTURES_DIR and HOME hold no absolute path; pass --gallery DIR");
}

std::string gallery_root_from_environment() {
    return gallery_root_from(std::getenv("XDG_PICTURES_DIR"), std::getenv("HOME"));
}

DesktopGallery::DesktopGallery(std::string root) : root_(std::move(root)) {}

std::string DesktopGallery::path_of(const std::string& album, const std::string& file_name) const {
    return (std::filesystem::path(root_) / album / file_name).string();
}

std::string DesktopGallery::save(const std::vector<std::uint8_t>& bytes, const std::string& album,
                                 const std::string& file_name) {
    if (auto bad = check_name("album", album); !bad.empty()) return bad;
    if (auto bad = check_name("file", file_name); !bad.empty()) return bad;

    const std::filesystem::path folder = std::filesystem::path(root_) / album;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return "cannot create album folder " + folder.string() + ": " + ec.message();

    const std::string target = (folder / file_name).string();
    std::string temp = (folder / ("." + file_name + ".XXXXXX")).string();
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return errno_text("cannot create a file in", folder.string(), errno);

    int error = write_all(fd, bytes);
    std::string failure;
    if (error) failure = errno_text("cannot write", temp, error);
    if (failure.empty() && ::fsync(fd) != 0) failure = errno_text("cannot flush", temp, errno);
    if (::fchmod(fd, 0644) != 0 && failure.empty()) failure = errno_text("cannot set permissions of", temp, errno);
    if (::close(fd) != 0 && failure.empty()) failure = errno_text("cannot close", temp, errno);
    if (failure.empty() && std::rename(temp.c_str(), target.c_str()) != 0)
        failure = errno_text("cannot replace", target, errno);
    if (!failure.empty()) {
        ::unlink(temp.c_str());
        return failure;
    }
    Trace::instance().line("gallery: " + album + "/" + file_name + " " + std::to_string(bytes.size()));
    return "";
}

platform::GalleryPermission DesktopGallery::save_image(const std::vector<std::uint8_t>& bytes,
                                                       const std::string& album, const std::string& file_name,
                                                       std::function<void(const std::string& error)> done) {
    std::string error = save(bytes, album, file_name);
    if (done) done(error);
    return platform::GalleryPermission::Granted;
}

}  // namespace services
