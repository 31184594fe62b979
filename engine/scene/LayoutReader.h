#pragma once

// A node's layout keys: "rect" (its place in the parent), "stack" (how it lays out its
// children) and "mirror" (how it follows a right-to-left layout).

#include <nlohmann/json.hpp>

#include "engine/scene/Place.h"
#include "platform/Object.h"

namespace engine::scene {

// Reads "rect" into the object's rect; the parent's stack, when it has one, is read already.
void read_rect(const nlohmann::json& rect, const Place& place, platform::Object& o);
void read_stack(const nlohmann::json& stack, const Place& place, platform::Object& o);
platform::Mirror read_mirror(const nlohmann::json& mirror, const Place& place);

}  // namespace engine::scene
