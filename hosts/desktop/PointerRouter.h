#pragma once

// The mouse in the window as a finger on the phone, through the screen's one hit test: a press
// goes to the share sheet while it is open, to the ads' piece under it, or to the scene, where the button under it is
// pressed and tapped when the pointer comes up over it. Moved further than a few pixels, the press becomes a drag: the
// scripts under it get one drag event a frame, and the scrolling column under it follows. The wheel scrolls the column
// under the pointer.

#include <functional>

#include "engine/Runtime.h"
#include "hosts/desktop/AdOverlay.h"
#include "hosts/render/SceneRenderer.h"
#include "hosts/screen/AppScreen.h"

namespace hosts::desktop {

class PointerRouter {
public:
    // `lay_out` lays the scene out on the window as it is now (false without a scene).
    PointerRouter(engine::Runtime& runtime, screen::AppScreen& screen, AdOverlay& ads, render::SceneRenderer& scene,
                  std::function<bool()> lay_out);

    // Pointer events at output pixels of the window.
    void down(int px, int py);
    void move(int px, int py);
    void up(int px, int py, int output_height);
    void wheel(int px, int py, float notches);
    // Movement gathered since the last frame reaches the drag handlers as one drag event, as a
    // phone delivers one per frame; `output_height` is the window's height in output pixels.
    void deliver_drag(int output_height);

    bool held() const { return held_; }
    // The scene the press under way began on.
    const platform::Object* press_root() const { return press_root_; }
    // Whether the pointer did something the app should see in a frame soon, or that shows,
    // since the last call.
    bool take_input();
    bool take_redraw();

private:
    engine::Runtime& rt_;
    screen::AppScreen& screen_;
    AdOverlay& ads_;
    render::SceneRenderer& scene_;
    std::function<bool()> lay_out_;
    bool input_ = false, redraw_ = false;

    // The press under way.
    bool held_ = false;
    bool dragging_ = false;
    int down_x_ = 0, down_y_ = 0, last_x_ = 0, last_y_ = 0;
    int drag_x_ = 0, drag_y_ = 0;
    bool drag_pending_ = false;
    platform::Object* press_root_ = nullptr;
    platform::Object* pressed_ = nullptr;
    platform::Object* drag_target_ = nullptr;
    const platform::Object* scroll_target_ = nullptr;
    bool on_sheet_ = false;  // it began on the share sheet, on this control
    render::ShareSheet::Control sheet_pressed_ = render::ShareSheet::Control::None;
};

}  // namespace hosts::desktop
