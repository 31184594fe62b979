#pragma once

// A node's pictures: "image" (a sprite, its colour, fill and slicing) and "raw_image" (a
// texture), each naming a file of the image folders.

#include <nlohmann/json.hpp>

#include "engine/SceneLoader.h"
#include "engine/scene/Place.h"
#include "platform/Object.h"

namespace engine::scene {

// Both add the component to the object; `library` finds the images.
void read_image(const nlohmann::json& image, const Place& place, platform::Object& o, const SceneLibrary& library);
void read_raw_image(const nlohmann::json& raw_image, const Place& place, platform::Object& o,
                    const SceneLibrary& library);

}  // namespace engine::scene
