#pragma once

// The photo gallery: saves image bytes into an album under a file name.

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace platform {

enum class GalleryPermission { Denied = 0, Granted = 1, ShouldAsk = 2 };

class Gallery {
public:
    virtual ~Gallery() = default;
    // `done` (may be empty) receives an error text, empty on success.
    virtual GalleryPermission save_image(std::span<const std::uint8_t> bytes, const std::string& album,
                                         const std::string& file_name,
                                         std::function<void(const std::string& error)> done) = 0;
};

Gallery& gallery();
void install_gallery(Gallery* g);

}  // namespace platform
