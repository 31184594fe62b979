#pragma once

// A node's "label": its text (one string, or one for each of the five languages), size,
// colour, alignment and weight.

#include <nlohmann/json.hpp>

#include "engine/scene/Place.h"
#include "platform/Object.h"

namespace engine::scene {

// Adds the label to the object.
void read_label(const nlohmann::json& label, const Place& place, platform::Object& o);

}  // namespace engine::scene
