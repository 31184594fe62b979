/*
 * Reads the index of a scene folder and turns the scene and overlay files it names into object
 * trees. The constructor checks the index but keeps just the file names. build() and
 * build_overlay() pick one of them, and build_file() reads it afresh, expands its templates and
 * hands the result to a Builder, so an error inside a scene file surfaces when that scene is
 * built, not when the library is made. Image lookups stand apart from this path and share one
 * cache of paths.
 */
#include "engine/SceneLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/scene/Builder.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/TemplateExpander.h"

namespace engine {

using nlohmann::json;
namespace fs = std::filesystem;

SceneLibrary::SceneLibrary(std::string scenes_dir, std::vector<std::string> image_dirs)
    : scenes_dir_(std::move(scenes_dir)), image_dirs_(std::move(image_dirs)) {
    const json index = scene::read_scene_file(fs::path(scenes_dir_) / "index.json", "index.json");
    // contains() is also false when the index is not an object, and it has to come first: [] on a
    // const json with a missing key is undefined behaviour.
    if (!index.contains("scenes") || !index["scenes"].is_array())
        throw SceneError("index.json: needs \"scenes\": [file, ...]");
    for (const auto& f : index["scenes"]) {
        if (!f.is_string())
            throw SceneError(fmt::format("index.json: scene entry {} is not a file name", scene::excerpt(f)));
        const std::string name = f.get<std::string>();
        // Accepted entries are already stored, so files_.size() is the position of the one at
        // hand: if the third entry is refused, two are stored and the message says scene 2.
        if (auto why = scene::bad_file_name(name); !why.empty())
            throw SceneError(
                fmt::format("index.json: scene {} must name a file in the scene folder, got {}", files_.size(), why));
        files_.push_back(name);
    }
    if (files_.empty()) throw SceneError("index.json: lists no scene");
    if (index.contains("overlays")) {
        if (!index["overlays"].is_object()) throw SceneError("index.json: \"overlays\" must be {\"name\": file, ...}");
        for (const auto& [name, f] : index["overlays"].items()) {
            const std::string file = f.is_string() ? f.get<std::string>() : std::string();
            if (auto why = f.is_string() ? scene::bad_file_name(file) : "not a file name"; !why.empty())
                throw SceneError(
                    fmt::format("index.json: overlay \"{}\" must name a file in the scene folder, got {}", name, why));
            overlays_[name] = file;
        }
    }
}

// The first folder of image_dirs_ that has the file wins. A miss is stored too, as an empty path,
// so a file added after the first lookup goes unnoticed by this library. The cache changes inside
// a const method, so calls from several threads would need a lock around them.
std::string SceneLibrary::find_image(const std::string& name) const {
    if (auto it = found_images_.find(name); it != found_images_.end()) return it->second;
    std::string found;
    if (scene::bad_file_name(name).empty())
        for (const auto& dir : image_dirs_) {
            fs::path p = fs::path(dir) / name;
            std::error_code ec;
            if (fs::is_regular_file(p, ec)) {
                found = p.string();
                break;
            }
        }
    return found_images_[name] = found;
}

std::optional<std::pair<int, int>> SceneLibrary::image_size(const std::string& name) const {
    const std::string path = find_image(name);
    if (path.empty()) return std::nullopt;
    // Signature (8 bytes), IHDR length and type (8), then width and height, big-endian.
    unsigned char head[24];
    std::ifstream in(path, std::ios::binary);
    // A file shorter than 24 bytes ends here, so the checks below can rely on a full header.
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    static constexpr unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const bool png = std::equal(std::begin(signature), std::end(signature), head) &&
                     std::string_view(reinterpret_cast<const char*>(head + 12), 4) == "IHDR";
    if (!png) return std::nullopt;
    // Each step moves the bytes read so far up by eight bits: 00 00 04 38 gives 4 * 256 + 56 =
    // 1080.
    auto be32 = [&](int at) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | head[at + i];
        return v;
    };
    const std::uint32_t w = be32(16), h = be32(20);
    // The upper bound, 1,048,576, also keeps the casts to int in range.
    if (w == 0 || h == 0 || w > 1u << 20 || h > 1u << 20) return std::nullopt;
    return std::pair<int, int>(int(w), int(h));
}

std::unique_ptr<platform::Object> SceneLibrary::build(int index) const {
    if (index < 0 || index >= count())
        throw SceneError(fmt::format("index.json: there is no scene {} (scenes 0 to {})", index, count() - 1));
    return build_file(files_[index]);
}

std::unique_ptr<platform::Object> SceneLibrary::build_overlay(const std::string& overlay) const {
    auto it = overlays_.find(overlay);
    if (it == overlays_.end()) throw SceneError(fmt::format("index.json: lists no overlay \"{}\"", overlay));
    return build_file(it->second);
}

std::unique_ptr<platform::Object> SceneLibrary::build_file(const std::string& name) const {
    const json file = scene::read_scene_file(fs::path(scenes_dir_) / name, name);
    if (!file.is_object() || !file.contains("root")) throw SceneError(fmt::format("{}: no \"root\" object", name));
    scene::TemplateExpander expander(scenes_dir_);
    const json root = expander.expand(file["root"], name, 0, 0);
    return scene::Builder(*this, name).build(root);
}

// The trees are dropped as soon as they are built; what counts is whether building throws. The
// first error ends the run, so files after it stay unchecked.
void SceneLibrary::validate_all() const {
    for (int i = 0; i < count(); ++i) build(i);
    for (const auto& [name, file] : overlays_) build_file(file);
}

}  // namespace engine
