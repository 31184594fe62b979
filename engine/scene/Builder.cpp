/*
 * Turns a tree of JSON nodes into a tree of platform objects, each parent before its children.
 * make() checks a node, hangs its object under the parent, passes the component keys to their
 * readers and then recurses. Scripts and buttons are only collected on the way: build() attaches
 * them, and resolves access, once the whole tree stands.
 */
#include "engine/scene/Builder.h"

#include <fmt/format.h>

#include <set>

#include "engine/EngineAccess.h"
#include "engine/scene/LabelReader.h"
#include "engine/scene/LayoutReader.h"
#include "engine/scene/PictureReader.h"
#include "engine/scene/Table.h"
#include "engine/scene/TemplateExpander.h"

namespace engine::scene {

using nlohmann::json;

namespace {

// "use", "with" and "add_children" pass as known keys although make() reads nothing from them. A
// new key must be listed here as well as read in make(), or every node that has it is refused.
const std::set<std::string> node_keys = {"name",   "active",   "rect",    "image",    "raw_image",    "label",
                                         "button", "renderer", "scripts", "children", "add_children", "use",
                                         "with",   "mirror",   "stack",   "access"};

// A node without a string under source_key falls back to the scene file, not to the source of its
// parent.
std::string source_of(const json& node, const std::string& fallback) {
    const auto it = node.find(source_key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace

std::unique_ptr<platform::Object> Builder::build(const json& root) {
    auto object = make(root, nullptr);
    bindings_.attach(*object);
    access_.resolve(*object);
    return object;
}

std::unique_ptr<platform::Object> Builder::make(const json& node, platform::Object* parent) {
    const std::string source = source_of(node, file_);
    // contains() is false for a node that is no object, so a child such as 5 fails here too. No
    // object exists yet to give a path, hence the "/?" after the parent's.
    if (!node.contains("name") || !node["name"].is_string() || node["name"].get<std::string>().empty())
        throw SceneError(fmt::format("{}: {}: an object needs a non-empty \"name\"", source,
                                     parent ? parent->path() + "/?" : std::string("(root)")));
    const std::string name = node["name"].get<std::string>();
    if (name.find('/') != std::string::npos)
        throw SceneError(fmt::format("{}: object name \"{}\" may not contain '/'", source, name));
    auto object = std::make_unique<platform::Object>(name);
    platform::Object* o = object.get();
    // The object joins its parent before any reader runs, because read_rect() looks up the
    // parent's stack. Names need to differ only among siblings.
    if (parent) {
        if (parent->find_child(name)) Place(source, parent).fail(fmt::format("two children are named \"{}\"", name));
        o = &parent->add_child(std::move(object));
    }
    const Place place(source, o);
    for (auto it = node.begin(); it != node.end(); ++it)
        if (!node_keys.count(it.key()) && it.key() != source_key)
            place.fail(fmt::format("unknown key \"{}\"", it.key()));
    if (node.contains("active")) EngineAccess::set_active_flag(*o, place.boolean(node["active"], "\"active\""));
    if (node.contains("rect")) read_rect(node["rect"], place, *o);
    if (node.contains("stack")) read_stack(node["stack"], place, *o);
    if (node.contains("access")) access_.read(node["access"], place, *o);
    if (node.contains("mirror")) o->rect().mirror = read_mirror(node["mirror"], place);
    if (node.contains("image")) read_image(node["image"], place, *o, library_);
    if (node.contains("raw_image")) read_raw_image(node["raw_image"], place, *o, library_);
    if (node.contains("label")) read_label(node["label"], place, *o);
    if (node.contains("renderer")) {
        const Table renderer(node["renderer"], place, "renderer");
        renderer.check_keys({"colour", "alpha"});
        o->add_renderer().set_material_colour(renderer.colour());
    }
    if (node.contains("button")) bindings_.add_button(*o, node["button"], place);
    if (node.contains("scripts")) bindings_.add_scripts(*o, node["scripts"], place);
    // Children come last: their read_rect() needs the stack axis that read_stack() has set on this
    // object.
    if (node.contains("children"))
        for (const auto& c : node["children"]) make(c, o);
    // A child is owned by its parent by now, so only the root is handed back.
    return parent ? nullptr : std::move(object);
}

}  // namespace engine::scene
