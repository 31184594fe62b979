/*
 * Saves image bytes as files in album folders under one root directory. The album and file names
 * must each pass as a single path component before the disk is touched; then the folder is
 * created, the file replaced and the save traced. Failures travel as text, with an empty string
 * for success.
 */
#include "services/gallery/DesktopGallery.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "services/files/SafeWrite.h"

namespace services::gallery {

namespace {

// A single path component: album and file names never reach outside the gallery root.
std::string check_name(const std::string& what, const std::string& name) {
    if (name.empty()) return what + " name is empty";
    // "../x" or "a/b" would lead out of the folder, and a NUL would cut the name short once it
    // reaches the system as a C string.
    if (name == "." || name == ".." || name.find('/') != std::string::npos || name.find('\0') != std::string::npos)
        return what + " name \"" + name + "\" is not a plain file name";
    return "";
}

std::string errno_text(const std::string& action, const std::string& path, int error) {
    return action + " " + path + ": " + std::strerror(error);
}

}  // namespace

DesktopGallery::DesktopGallery(std::string root, platform::TraceSink& trace) : root_(std::move(root)), trace_(trace) {}

std::string DesktopGallery::path_of(const std::string& album, const std::string& file_name) const {
    return (std::filesystem::path(root_) / album / file_name).string();
}

std::string DesktopGallery::save(std::span<const std::uint8_t> bytes, const std::string& album,
                                 const std::string& file_name) {
    if (auto bad = check_name("album", album); !bad.empty()) return bad;
    if (auto bad = check_name("file", file_name); !bad.empty()) return bad;

    const std::filesystem::path folder = std::filesystem::path(root_) / album;
    std::error_code ec;
    // A folder that already exists is no error here, so later saves into the same album pass too.
    std::filesystem::create_directories(folder, ec);
    if (ec) return "cannot create album folder " + folder.string() + ": " + ec.message();

    const std::string target = (folder / file_name).string();
    if (int error = files::replace_file(target, bytes)) return errno_text("cannot write", target, error);
    trace_.line("gallery: " + album + "/" + file_name + " " + std::to_string(bytes.size()));
    return "";
}

platform::GalleryPermission DesktopGallery::save_image(std::span<const std::uint8_t> bytes, const std::string& album,
                                                       const std::string& file_name,
                                                       std::function<void(const std::string& error)> done) {
    std::string error = save(bytes, album, file_name);
    // Runs before save_image returns, on the caller's thread. The result is Granted even when the
    // save failed, so the text is the only sign of failure.
    if (done) done(error);
    return platform::GalleryPermission::Granted;
}

}  // namespace services::gallery
