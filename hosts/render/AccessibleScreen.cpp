#include "hosts/render/AccessibleScreen.h"

#include "engine/Runtime.h"

namespace hosts::render {

namespace {

// Drags a finger makes for one step of a scroll bar, and canvas units a pane scrolls by a step.
constexpr int drags_per_step = 8;
constexpr float pane_step = 240;

void collect_controls(const platform::Object& o, const AdScreens& ads, std::map<std::uint64_t, AdControl>& out) {
    if (!o.active_self()) return;
    if (const AdControl c = ads.control_of(o); c != AdControl::None) out[engine::accessible_id(o)] = c;
    for (const auto& child : o.children()) collect_controls(*child, ads, out);
}

// The object that takes the drags of a view: the nearest with a script.
platform::Object* drag_taker(platform::Object* o) {
    while (o && o->scripts().empty()) o = o->parent();
    return o;
}

}  // namespace

AccessibleScreen accessible_screen(const platform::Object& root, ScreenLayout& screen, const std::string& language,
                                   std::uint64_t focused) {
    AccessibleScreen out;
    out.tree.language = language;
    out.tree.root = engine::accessible_scene(root, screen.layout(), language, "ModShelf", focused);
    const AdScreens& ads = screen.ads();
    if (ads.root()) {
        // The ads' screens read as they are drawn, above the scene: a full-screen piece hides it.
        engine::AccessibleNode above = engine::accessible_scene(*ads.root(), ads.layout(), language, "", focused);
        collect_controls(*ads.root(), ads, out.ad_controls);
        if (ads.covers_scene()) out.tree.root.children.clear();
        for (auto& n : above.children) out.tree.root.children.push_back(std::move(n));
    }
    // The share sheet, while open, hides everything else.
    ShareSheet& share = screen.share();
    if (share.is_open() && share.root()) {
        engine::AccessibleNode sheet = engine::accessible_scene(*share.root(), share.layout(), language, "", focused);
        out.tree.root.children = std::move(sheet.children);
        out.ad_controls.clear();
        auto controls = [&](auto&& self, const platform::Object& o) -> void {
            if (!o.active_self()) return;
            if (const auto c = share.control_of(o); c != ShareSheet::Control::None)
                out.share_controls[engine::accessible_id(o)] = c;
            for (const auto& child : o.children()) self(self, *child);
        };
        controls(controls, *share.root());
        out.share = &share;
    }
    return out;
}

AccessibleScreen read_with_focus(engine::KeyboardFocus& focus, const platform::Object& root, ScreenLayout& screen,
                                 const std::string& language) {
    const std::uint64_t before = focus.focused();
    AccessibleScreen read = accessible_screen(root, screen, language, before);
    focus.follow(read.tree);
    if (focus.focused() != before) {
        read = accessible_screen(root, screen, language, focus.focused());
        if (platform::Object* o = object_of(const_cast<platform::Object&>(root), focus.focused()))
            screen.layout().scroll_into_view(*o);
    }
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
    if (auto it = read.share_controls.find(id); it != read.share_controls.end() && read.share) {
        read.share->act(it->second);
        return;
    }
    const engine::AccessibleNode* node = engine::find_accessible(read.tree.root, id);
    if (!node || !node->actionable || !node->enabled) return;
    if (platform::Object* root = rt.scene_root())
        if (platform::Object* target = object_of(*root, id)) rt.tap(*target);
}

bool scroll(const AccessibleScreen& read, std::uint64_t id, int steps, engine::Runtime& rt, ScreenLayout& screen) {
    const engine::AccessibleNode* node = engine::find_accessible(read.tree.root, id);
    platform::Object* root = rt.scene_root();
    platform::Object* o = node && node->scrollable && root ? object_of(*root, id) : nullptr;
    if (!o || steps == 0) return false;
    if (node->role == engine::AccessibleRole::Pane) return screen.layout().scroll_by(*o, float(steps) * pane_step);
    platform::Object* taker = drag_taker(o);
    if (!taker) return false;
    // A finger moving up shows what lies further down.
    const float dy = steps > 0 ? 1.0f : -1.0f;
    for (int i = 0; i < std::abs(steps) * drags_per_step; ++i) rt.drag(*taker, {0, dy});
    rt.end_drag();
    return true;
}

bool press_key(Key key, engine::KeyboardFocus& focus, const AccessibleScreen& read, engine::Runtime& rt,
               ScreenLayout& screen, const std::function<void(const AdControl&)>& use_ad) {
    using M = engine::KeyboardFocus::Move;
    const engine::AccessibleNode* focused = engine::find_accessible(read.tree.root, focus.focused());
    const bool on_scroll_bar = focused && focused->role == engine::AccessibleRole::ScrollBar;
    switch (key) {
        case Key::Use:
            if (!focus.shown()) {
                focus.move(M::Next, read.tree);  // shows where the focus is
                return true;
            }
            activate(read, focus.focused(), rt, use_ad);
            return true;
        case Key::PageUp:
        case Key::PageDown: {
            const int steps = key == Key::PageDown ? 3 : -3;
            if (on_scroll_bar) return scroll(read, focused->id, steps, rt, screen);
            return scroll(read, engine::KeyboardFocus::screen_of(read.tree).id, steps, rt, screen);
        }
        case Key::Up:
        case Key::Down:
            if (on_scroll_bar && focus.shown()) return scroll(read, focused->id, key == Key::Down ? 1 : -1, rt, screen);
            break;
        default:
            break;
    }
    const M move = key == Key::Next       ? M::Next
                   : key == Key::Previous ? M::Previous
                   : key == Key::Left     ? M::Left
                   : key == Key::Right    ? M::Right
                   : key == Key::Up       ? M::Up
                                          : M::Down;
    const bool moved = focus.move(move, read.tree);
    if (moved)
        if (platform::Object* root = rt.scene_root())
            if (platform::Object* o = object_of(*root, focus.focused())) screen.layout().scroll_into_view(*o);
    return moved;
}

}  // namespace hosts::render
