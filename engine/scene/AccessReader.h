#pragma once

// A node's "access": how a screen reader reads it (role, name in the five languages, the child
// whose being shown makes it selected, whether its text is announced when it appears).

#include <nlohmann/json.hpp>

#include "engine/scene/Place.h"
#include "platform/Object.h"

namespace engine::scene {

// Reads "access" into the object; returns whether it names a "selected_when" child, which the
// caller checks once the node's children are made.
bool read_access(const nlohmann::json& access, const Place& place, platform::Object& o);

}  // namespace engine::scene
