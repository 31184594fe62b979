#pragma once

// The shipped scenes are validated when the app is built, and the build leaves beside them a
// digest of everything validation depends on: every file of the scene folder, the name and
// PNG header of every file of the image folders, and the script registry. At start the app
// compares that digest with what it finds and validates every scene itself only when they
// differ, so changed or foreign scene data is still checked before anything uses it.

#include <string>

#include "engine/SceneLoader.h"

namespace engine {

// Name of the digest file in the scene folder.
inline constexpr const char* scene_digest_file = "validated.digest";

// The digest of the library's scene files, image folders and the script registry, as text.
std::string scene_digest(const SceneLibrary& scenes);

// Validates every scene (throws the first SceneError) and writes the digest file.
void validate_and_record(const SceneLibrary& scenes);

// Validates every scene unless the digest file matches the scenes as they are now.
void check_scenes(const SceneLibrary& scenes);

}  // namespace engine
