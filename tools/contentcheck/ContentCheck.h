#pragma once

// The build's check of the app's content: the catalogue's texts, colours and file names, the skin
// images, the packs' UUIDs and the scenes with the pictures they name. Every problem found is
// one line that names the catalogue field, file or scene object at fault.

#include <string>
#include <vector>

namespace contentcheck {

struct Folders {
    std::string streaming;  // the packs and skins, as the app reads them
    std::string packs;      // the unpacked packs, one folder each
    std::string scenes;     // empty: the scenes are not checked
    std::string images;
};

// The catalogue as registered by the script class nouinkscnkarign.
std::vector<std::string> check_catalogue(const std::string& streaming);
// Each skin a 64x64 PNG in the standard layout: base layer opaque, unused texels transparent.
std::vector<std::string> check_skin(const std::string& field, const std::string& path);
// No UUID (header or module) used twice across all packs.
std::vector<std::string> check_pack_uuids(const std::string& packs);
// Every scene builds, every picture it names included.
std::vector<std::string> check_scenes(const std::string& scenes, const std::string& images);

std::vector<std::string> check_all(const Folders& folders);

}  // namespace contentcheck
