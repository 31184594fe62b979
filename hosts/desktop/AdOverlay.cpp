/*
 * Carries the pointer to the ad simulator's controls and draws its pieces. The pressed control is
 * kept in the AppScreen, between press and release. Without a simulator, nothing is hit or drawn.
 */
#include "hosts/desktop/AdOverlay.h"

#include "hosts/render/SharedDrawing.h"

namespace hosts::desktop {

using render::AdControl;
using FullScreen = services::adsim::View::FullScreen;

AdControl AdOverlay::at(platform::Vec2 point) const {
    return screen_.simulator() ? screen_.ads().control_at(point) : AdControl::None;
}

void AdOverlay::press(platform::Vec2 point) {
    if (screen_.simulator()) screen_.press_ads(point);
}

void AdOverlay::release(platform::Vec2 point) {
    if (!screen_.simulator()) return;
    const AdControl control = at(point);
    // Acts only when the pointer comes up on the control it went down on; sliding off cancels. The
    // press is cleared afterwards because this comparison needs it.
    if (control == screen_.pressed()) screen_.act(control);
    screen_.press_ads(std::nullopt);
}

bool AdOverlay::animating() const {
    const services::adsim::View& view = screen_.view();
    return screen_.simulator() && view.full_screen == FullScreen::RewardedVideo && view.video_remaining > 0;
}

void AdOverlay::draw(render::SceneRenderer& renderer) const {
    if (!screen_.simulator()) return;
    if (const platform::Object* pressed = screen_.pressed_object()) renderer.set_pressed(pressed);
    render::draw_ads(renderer, screen_.layout());
}

}  // namespace hosts::desktop
