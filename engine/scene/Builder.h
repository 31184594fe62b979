#pragma once

// Builds the objects of one scene from its expanded JSON tree: each node's name, its flag and
// components, then the scripts and button bindings that refer to objects by path.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/SceneLoader.h"
#include "engine/scene/AccessReader.h"
#include "engine/scene/Bindings.h"
#include "platform/Object.h"

namespace engine::scene {

class Builder {
public:
    // `file`: the scene file, named in messages about nodes that came from no template.
    Builder(const SceneLibrary& library, std::string file)
        : library_(library), file_(std::move(file)), bindings_(library) {}

    std::unique_ptr<platform::Object> build(const nlohmann::json& root);

private:
    std::unique_ptr<platform::Object> make(const nlohmann::json& node, platform::Object* parent);

    const SceneLibrary& library_;
    std::string file_;
    Bindings bindings_;
    AccessChecks access_;
};

}  // namespace engine::scene
