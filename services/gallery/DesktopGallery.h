#pragma once

// The desktop photo gallery: albums are folders under one root, images are files in them.
// The host chooses the root (--gallery DIR, or the desktop's pictures folder).

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "platform/Gallery.h"
#include "platform/TraceSink.h"

namespace services::gallery {

class DesktopGallery : public platform::Gallery {
public:
    DesktopGallery(std::string root, platform::TraceSink& trace);

    const std::string& root() const { return root_; }
    // ROOT/ALBUM/FILE.
    std::string path_of(const std::string& album, const std::string& file_name) const;

    // Writes ROOT/ALBUM/FILE atomically, creating the album folder when missing. `done`
    // receives "" on success or the reason of the failure; a failure leaves no partial file
    // and keeps any earlier image of that name. The desktop asks for no permission.
    platform::GalleryPermission save_image(std::span<const std::uint8_t> bytes, const std::string& album,
                                           const std::string& file_name,
                                           std::function<void(const std::string& error)> done) override;

    // The same save, returning the failure text ("" on success).
    std::string save(std::span<const std::uint8_t> bytes, const std::string& album, const std::string& file_name);

private:
    std::string root_;
    platform::TraceSink& trace_;
};

}  // namespace services::gallery
