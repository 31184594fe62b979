#include "hosts/desktop/AdOverlay.h"

namespace hosts::desktop {

using render::AdControl;
using FullScreen = services::adsim::View::FullScreen;

AdControl AdOverlay::at(platform::Vec2 point) const {
    return screen_.simulator() ? render::ad_control_at(screen_.ads(), point) : AdControl::None;
}

void AdOverlay::press(platform::Vec2 point) {
    if (screen_.simulator()) screen_.set_pressed(at(point));
}

void AdOverlay::release(platform::Vec2 point) {
    if (!screen_.simulator()) return;
    const AdControl control = at(point);
    if (control == screen_.pressed()) screen_.act(control);
    screen_.set_pressed(AdControl::None);
}

bool AdOverlay::back() {
    const services::adsim::View& view = screen_.view();
    if (!screen_.simulator() || !render::ad_covers_scene(view)) return false;
    if (view.form) return true;  // the consent form wants an answer
    if (view.full_screen == FullScreen::Interstitial)
        screen_.act(AdControl::CloseInterstitial);
    else
        screen_.act(view.video_remaining > 0 ? AdControl::CloseVideo : AdControl::CollectReward);
    return true;
}

bool AdOverlay::animating() const {
    const services::adsim::View& view = screen_.view();
    return screen_.simulator() && view.full_screen == FullScreen::RewardedVideo && view.video_remaining > 0;
}

void AdOverlay::draw(render::SceneRenderer& renderer) const {
    if (screen_.simulator()) render::draw_ads(renderer, screen_.ads());
}

}  // namespace hosts::desktop
