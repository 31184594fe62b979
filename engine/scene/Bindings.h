#pragma once

// What a scene's objects refer to by path: script instances with their fields, and button
// bindings. They are attached once every object of the scene is made, since a path may name any
// object of it.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/SceneLoader.h"
#include "engine/scene/Place.h"
#include "platform/Object.h"
#include "platform/Registry.h"

namespace engine::scene {

class Bindings {
public:
    // `library`: the scene list, for the scenes that scripts and bindings load.
    explicit Bindings(const SceneLibrary& library) : library_(library) {}

    // "scripts" and "button" of the object, kept for attach().
    void add_scripts(platform::Object& o, const nlohmann::json& scripts, const Place& place);
    void add_button(platform::Object& o, const nlohmann::json& button, const Place& place);
    // Creates the scripts with their fields, then binds the buttons; paths are looked up below
    // `root`.
    void attach(platform::Object& root);

private:
    struct Pending {
        platform::Object* object;
        nlohmann::json desc;
        std::string source;
        Place place() const { return Place(source, object); }
    };

    void attach_script(const Pending& p) const;
    void bind_button(const Pending& p) const;
    platform::FieldValue convert(const nlohmann::json& v, const platform::FieldInfo& f, const Place& place,
                                 const std::string& field) const;
    // The object at the path `v` gives (null for null), or fails naming `field`.
    platform::Object* resolve_ref(const nlohmann::json& v, const Place& place, const std::string& field) const;
    platform::Object* resolve(const std::string& path) const;
    std::string scene_list() const;

    const SceneLibrary& library_;
    platform::Object* root_ = nullptr;
    std::vector<Pending> scripts_;
    std::vector<Pending> buttons_;
};

}  // namespace engine::scene
