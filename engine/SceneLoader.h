#pragma once

// Scene files: assets/scenes/index.json lists the scenes (a scene's index is its position);
// each scene file is a JSON tree of objects with components, script instances with field
// values and button bindings. Nodes can be built from templates ("use"/"with"). Everything is
// validated; an error names the scene file, the object path and the field.

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Object.h"

namespace engine {

// Limits of scene data, far above what the shipped scenes use; data beyond them is refused.
namespace scene_limits {
constexpr std::size_t file_bytes = 1 << 20;      // one scene or template file
constexpr int json_depth = 64;                   // arrays and objects nested in one file
constexpr int object_depth = 32;                 // objects nested in a scene, templates expanded
constexpr int objects = 10'000;                  // objects in a scene
constexpr int template_depth = 16;               // templates used inside templates
constexpr int template_uses = 2'000;             // "use" expansions in a scene
constexpr long long expanded_values = 500'000;   // JSON values the templates expand to in a scene
constexpr std::size_t text_bytes = 65'536;       // a string after "${param}" substitution
constexpr double label_size = 200;               // label.size, reference units
constexpr std::size_t label_characters = 2'000;  // characters of a label text (each language)
constexpr double coordinate = 100'000;           // every rect value, reference units
}  // namespace scene_limits

struct SceneError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class SceneLibrary {
public:
    // Reads the index of `scenes_dir`; `image_dirs` are searched for sprites and textures.
    SceneLibrary(std::string scenes_dir, std::vector<std::string> image_dirs);

    int count() const { return int(files_.size()); }
    const std::string& file(int index) const { return files_.at(index); }
    const std::string& scenes_dir() const { return scenes_dir_; }
    const std::vector<std::string>& image_dirs() const { return image_dirs_; }
    // Full path of an image by its scene name, or "" when no image folder has it. The folders are
    // the app's own and stay as they are while it runs: each name is looked for once.
    std::string find_image(const std::string& name) const;
    // Width and height of a PNG image by its scene name, read from its header; none when the
    // image is missing or not a PNG.
    std::optional<std::pair<int, int>> image_size(const std::string& name) const;

    // Builds scene `index` (objects, components, scripts with their fields); no hooks run.
    std::unique_ptr<platform::Object> build(int index) const;
    // Builds an overlay by its name in the index ("overlays": {"ads": "ads/screens.json"}): a tree
    // that a host lays out and draws above every scene (the simulated ads' screens).
    std::unique_ptr<platform::Object> build_overlay(const std::string& name) const;
    // The overlays' files by name, as the index lists them.
    const std::map<std::string, std::string>& overlays() const { return overlays_; }
    // Builds every scene and overlay once: throws the first SceneError.
    void validate_all() const;

private:
    std::unique_ptr<platform::Object> build_file(const std::string& name) const;

    std::string scenes_dir_;
    std::vector<std::string> image_dirs_;
    std::vector<std::string> files_;
    std::map<std::string, std::string> overlays_;  // by name
    mutable std::unordered_map<std::string, std::string> found_images_;
};

}  // namespace engine
