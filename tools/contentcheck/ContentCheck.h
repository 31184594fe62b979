#pragma once

// The build's check of the app's content: the catalogue's texts, colours and file names, the skin
// images, the packs' UUIDs, and a glyph for every character of every text the app can show.
// Every problem found is one line that names the catalogue field, the text or the file at fault.
// (The scenes and the pictures they name have a build check of their own.)

#include <string>
#include <vector>

namespace contentcheck {

struct Folders {
    std::string streaming;  // the packs and skins, as the app reads them
    std::string packs;      // the unpacked packs, one folder each
    // Where the texts come from, each checked when given: the scene files (index.json's folder)
    // with the pictures they name, and the app's scripts (C++ sources).
    std::string scenes, images, sources;
};

// The catalogue as registered by the script class nouinkscnkarign.
std::vector<std::string> check_catalogue(const std::string& streaming);
// Each skin a 64x64 PNG in the standard layout: base layer opaque, unused texels transparent.
std::vector<std::string> check_skin(const std::string& field, const std::string& path);
// No UUID (header or module) used twice across all packs.
std::vector<std::string> check_pack_uuids(const std::string& packs);

// Every character of every text the folders give (and of the numbers the app writes) has a glyph
// in the fonts fontconfig resolves here.
std::vector<std::string> check_texts(const Folders& folders);

std::vector<std::string> check_all(const Folders& folders);

}  // namespace contentcheck
