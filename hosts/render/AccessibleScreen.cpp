/*
 * Builds the tree a screen reader gets by reading the scene and the ads separately and joining
 * them under the scene's root. While the ads' nodes are made, the controls among them are mapped
 * by id, which later lets an activation be sent either to the ad callback or to a scene object.
 * Reading with focus may build the tree twice, since the focus can only be settled against a
 * finished tree.
 */
#include "hosts/render/AccessibleScreen.h"

#include <functional>

#include "engine/Runtime.h"

namespace hosts::render {

namespace {

// A dialog without a name of its own is named by its first heading.
void name_dialogs(engine::AccessibleNode& n) {
    // Depth first, so the heading found is the first in reading order; a `std::function` lets the
    // lambda call itself.
    std::function<const engine::AccessibleNode*(const engine::AccessibleNode&)> heading =
        [&](const engine::AccessibleNode& m) -> const engine::AccessibleNode* {
        if (m.role == engine::AccessibleRole::Heading) return &m;
        for (const auto& c : m.children)
            if (const auto* h = heading(c)) return h;
        return nullptr;
    };
    if (n.role == engine::AccessibleRole::Dialog && n.name.empty())
        if (const auto* h = heading(n)) n.name = h->name;
    for (auto& c : n.children) name_dialogs(c);
}

void collect_controls(const platform::Object& o, const AdScreens& ads, std::map<std::uint64_t, AdControl>& out) {
    // An inactive object ends the descent, so controls beneath it get no entry.
    if (!o.active_self()) return;
    if (const AdControl c = ads.control_of(o); c != AdControl::None) out[engine::accessible_id(o)] = c;
    for (const auto& child : o.children()) collect_controls(*child, ads, out);
}

}  // namespace

AccessibleScreen accessible_screen(const platform::Object& root, const ScreenLayout& screen,
                                   const std::string& language, std::uint64_t focused) {
    AccessibleScreen out;
    out.tree.language = language;
    out.tree.root = engine::accessible_scene(root, screen.layout(), language, "ModShelf", focused);
    const AdScreens& ads = screen.ads();
    out.modal = ads.covers_scene();
    if (!ads.root()) return out;
    // The ads' screens read as they are drawn, above the scene: a full-screen piece hides it.
    engine::AccessibleNode above = engine::accessible_scene(*ads.root(), ads.layout(), language, "", focused);
    name_dialogs(above);
    collect_controls(*ads.root(), ads, out.ad_controls);
    // Clearing comes before the ads' nodes are added: under a modal ad they are the root's only
    // children, otherwise they follow the scene's.
    if (out.modal) out.tree.root.children.clear();
    for (auto& n : above.children) out.tree.root.children.push_back(std::move(n));
    return out;
}

AccessibleScreen read_with_focus(KeyboardFocus& focus, const platform::Object& root, const ScreenLayout& screen,
                                 const std::string& language) {
    const std::uint64_t before = focus.focused();
    AccessibleScreen read = accessible_screen(root, screen, language, before);
    focus.follow(read.tree, read.modal);
    // The first tree was marked with the old focus. The second read does not move the focus again,
    // so there are at most two.
    if (focus.focused() != before) read = accessible_screen(root, screen, language, focus.focused());
    return read;
}

platform::Object* object_of(platform::Object& root, std::uint64_t id) {
    if (engine::accessible_id(root) == id) return &root;
    for (const auto& c : root.children())
        if (platform::Object* o = object_of(*c, id)) return o;
    return nullptr;
}

void activate(const AccessibleScreen& read, std::uint64_t id, engine::Runtime& rt,
              const std::function<void(const AdControl&)>& use_ad) {
    // Ad ids must be looked up here, as the search below covers the scene alone. That search walks
    // the scene as it is now, so an object removed since `read` was made is simply not found.
    if (auto it = read.ad_controls.find(id); it != read.ad_controls.end()) {
        use_ad(it->second);
        return;
    }
    if (platform::Object* root = rt.scene_root())
        if (platform::Object* target = object_of(*root, id)) rt.tap(*target);
}

}  // namespace hosts::render
