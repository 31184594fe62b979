#pragma once

// Scene files as the loader reads them: JSON within the size and nesting limits, file names
// that stay inside their folder, and values quoted in messages.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace engine::scene {

// The JSON of a scene or template file; throws SceneError naming `shown_name` when the file
// cannot be read, is larger than the limit, nests too deep or is not JSON.
nlohmann::json read_scene_file(const std::filesystem::path& path, const std::string& shown_name);

// What is wrong with a file name in scene data (relative to its folder, inside it, printable),
// or "" when nothing is.
std::string bad_file_name(const std::string& name);

// A value as messages quote it: whole when short, otherwise its start.
std::string excerpt(const nlohmann::json& v);

}  // namespace engine::scene
