#include "hosts/render/AccessibleScreen.h"

#include "engine/Runtime.h"

namespace hosts::render {

namespace {

// The ads' nodes have ids no object's address can take.
constexpr std::uint64_t first_ad_id = 1;

}  // namespace

AccessibleScreen accessible_screen(const platform::Object& root, const ScreenLayout& screen, const AdScreen& ads,
                                   const std::string& language, std::uint64_t focused) {
    const engine::Layout& layout = screen.layout();
    AccessibleScreen out;
    out.tree.language = language;
    out.tree.root = engine::accessible_scene(root, layout, language, "ModShelf", focused);
    out.modal = ad_covers_scene(ads.view);
    if (!ads.layout) return out;
    std::uint64_t id = first_ad_id;
    engine::AccessibleNode dialog;
    dialog.role = engine::AccessibleRole::Dialog;
    dialog.id = id++;
    dialog.bounds = out.tree.root.bounds;
    dialog.announced = true;
    for (const AdPiece& p : ad_pieces(ads)) {
        engine::AccessibleNode node;
        node.id = id++;
        node.name = p.name;
        node.bounds = engine::accessible_bounds(layout, p.rect);
        switch (p.kind) {
            case AdPiece::Kind::Banner:
                node.role = engine::AccessibleRole::Image;
                if (!out.modal) out.tree.root.children.push_back(std::move(node));
                continue;
            case AdPiece::Kind::Title:
                node.role = engine::AccessibleRole::Heading;
                if (dialog.name.empty()) dialog.name = p.name;
                break;
            case AdPiece::Kind::Text:
                node.role = engine::AccessibleRole::Text;
                break;
            case AdPiece::Kind::Control:
                node.role = engine::AccessibleRole::Button;
                node.focusable = true;
                node.focused = node.id == focused;
                out.ad_controls[node.id] = p.control;
                break;
        }
        dialog.children.push_back(std::move(node));
    }
    if (out.modal) out.tree.root.children = {std::move(dialog)};
    return out;
}

AccessibleScreen read_with_focus(KeyboardFocus& focus, const platform::Object& root, const ScreenLayout& screen,
                                 const AdScreen& ads, const std::string& language) {
    const std::uint64_t before = focus.focused();
    AccessibleScreen read = accessible_screen(root, screen, ads, language, before);
    focus.follow(read.tree, read.modal);
    if (focus.focused() != before) read = accessible_screen(root, screen, ads, language, focus.focused());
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
    if (auto it = read.ad_controls.find(id); it != read.ad_controls.end()) {
        use_ad(it->second);
        return;
    }
    if (platform::Object* root = rt.scene_root())
        if (platform::Object* target = object_of(*root, id)) rt.tap(*target);
}

}  // namespace hosts::render
