/*
 * Follows one press from down to up. The place where it lands decides who owns it (share sheet, ad
 * or scene), and the later events act on that stored choice. Movement is merely recorded as it
 * comes and handed on by deliver_drag, while input_ and redraw_ collect what happened until the
 * take functions read and clear them. The targets are raw pointers into the scene, so they are
 * checked against the current scene root before use.
 */
#include "hosts/desktop/PointerRouter.h"

#include <cstdlib>
#include <utility>

namespace hosts::desktop {

namespace {

// Measured as horizontal plus vertical distance: 7 across and 5 down makes 12 and starts a drag.
constexpr int drag_threshold = 12;  // output pixels a press moves before it is a drag
constexpr float wheel_step = 120;   // canvas units a notch of the mouse wheel scrolls

// Compares addresses and never dereferences `o`, so it can be asked about an object that may have
// left the scene since it was stored.
bool in_tree(const platform::Object& root, const platform::Object* o) {
    if (&root == o) return true;
    for (auto& c : root.children())
        if (in_tree(*c, o)) return true;
    return false;
}

}  // namespace

PointerRouter::PointerRouter(engine::Runtime& runtime, screen::AppScreen& screen, AdOverlay& ads,
                             render::SceneRenderer& scene, std::function<bool()> lay_out)
    : rt_(runtime), screen_(screen), ads_(ads), scene_(scene), lay_out_(std::move(lay_out)) {}

bool PointerRouter::take_input() { return std::exchange(input_, false); }

bool PointerRouter::take_redraw() { return std::exchange(redraw_, false); }

void PointerRouter::down(int px, int py) {
    held_ = true;
    dragging_ = false;
    down_x_ = last_x_ = px;
    down_y_ = last_y_ = py;
    input_ = true;
    // The hit test reads the layout, so it has to match the window's present size first. The press
    // is already marked as held, so a matching release is still processed when this returns early.
    if (!lay_out_()) return;
    auto p = screen_.layout().to_canvas(px, py);
    if (!p) return;
    platform::Object* root = rt_.scene_root();
    const screen::Hit hit = screen_.hit(root, *p);
    // The share sheet, while open, takes every press: a tap goes to the control it began on.
    if (hit.sheet) {
        sheet_pressed_ = hit.sheet_control;
        on_sheet_ = true;
        return;
    }
    if (hit.ad != render::AdControl::None) {
        ads_.press(*p);
        redraw_ = true;
        return;
    }
    // Reached when neither the sheet nor an ad took the press, so the runtime is not told about
    // presses on those.
    rt_.queue_pointer_down();
    press_root_ = root;
    if (!press_root_) return;
    const engine::Layout& layout = screen_.scene_layout();
    pressed_ = hit.button;
    drag_target_ = layout.drag_target_at(*press_root_, *p);
    scroll_target_ = layout.scroll_view_at(*press_root_, *p);
    scene_.set_pressed(pressed_);
    redraw_ = true;
}

void PointerRouter::move(int px, int py) {
    if (!held_) return;
    if (!dragging_ && std::abs(px - down_x_) + std::abs(py - down_y_) < drag_threshold) return;
    if (!dragging_) {
        dragging_ = true;
        // Crossing the threshold gives up the button for good: moving back over it before release
        // does not tap it.
        if (pressed_) {
            pressed_ = nullptr;
            scene_.set_pressed(nullptr);
            redraw_ = true;
        }
    }
    drag_x_ = px;
    drag_y_ = py;
    drag_pending_ = true;
}

// Several moves between two calls merge into one step from the last delivered position to the
// newest. Window y grows downwards and is flipped for the handlers: going from y 300 to 280 in a
// window 960 high gives a delta of +20 and a position of 680. Scrolling divides the same delta by
// the layout scale, so 40 pixels at scale 2 scroll 20 canvas units.
void PointerRouter::deliver_drag(int output_height) {
    if (!drag_pending_) return;
    drag_pending_ = false;
    platform::Object* root = rt_.scene_root();
    if (drag_target_ && root == press_root_ && root && in_tree(*root, drag_target_)) {
        rt_.drag(*drag_target_, platform::Vec2{float(drag_x_ - last_x_), float(last_y_ - drag_y_)},
                 platform::Vec2{float(drag_x_), float(output_height - drag_y_)});
        input_ = true;
    }
    // A column that scrolls follows the finger: moving it up shows what lies further down.
    if (scroll_target_ && root == press_root_ && root && in_tree(*root, scroll_target_) &&
        screen_.scroll_by(*scroll_target_, float(last_y_ - drag_y_) / screen_.scene_layout().scale()))
        redraw_ = true;
    // Advanced even when no target took the movement, so the next delivery covers just what came
    // after this one.
    last_x_ = drag_x_;
    last_y_ = drag_y_;
}

void PointerRouter::up(int px, int py, int output_height) {
    if (!held_) return;
    held_ = false;
    // The result is ignored on purpose: without a scene the press must still be ended and its
    // state cleared below.
    lay_out_();
    auto p = screen_.layout().to_canvas(px, py);
    input_ = true;
    redraw_ = true;
    if (std::exchange(on_sheet_, false)) {
        if (p && screen_.hit(rt_.scene_root(), *p).sheet_control == sheet_pressed_) screen_.use_share(sheet_pressed_);
        sheet_pressed_ = render::ShareSheet::Control::None;
        return;
    }
    if (ads_.pressed()) {
        // The overlay hears of the release even when the pointer is off the canvas; (-1, -1) is
        // passed in that case.
        ads_.release(p.value_or(platform::Vec2{-1, -1}));
        return;
    }
    platform::Object* root = rt_.scene_root();
    if (dragging_) {
        // Movement still waiting for a frame goes out first, so the handlers see the final
        // position before the drag ends.
        deliver_drag(output_height);
        rt_.end_drag();
    } else if (pressed_ && p && root && root == press_root_) {
        // A tap: released over the same button it went down on.
        if (screen_.hit(root, *p).button == pressed_) rt_.tap(*pressed_);
    }
    pressed_ = drag_target_ = nullptr;
    scroll_target_ = nullptr;
    scene_.set_pressed(nullptr);
    dragging_ = false;
}

void PointerRouter::wheel(int px, int py, float notches) {
    platform::Object* root = rt_.scene_root();
    if (!root || !lay_out_() || render::ad_covers_scene(screen_.view())) return;
    auto p = screen_.layout().to_canvas(px, py);
    if (!p) return;
    if (const platform::Object* view = screen_.scene_layout().scroll_view_at(*root, *p))
        if (screen_.scroll_by(*view, -notches * wheel_step)) redraw_ = true;
}

}  // namespace hosts::desktop
