#include "hosts/desktop/AdOverlay.h"

#include <cmath>
#include <utility>

namespace hosts::desktop {

using render::AdControl;
using FullScreen = services::adsim::View::FullScreen;

render::AdScreen AdOverlay::screen() const {
    render::AdScreen s;
    s.view = view_;
    s.video_length = sim_ ? sim_->settings().delays.video : 0;
    s.language = language_;
    s.pressed = pressed_;
    s.layout = &layout_;
    s.measure = &measure_;
    return s;
}

bool AdOverlay::claims(platform::Vec2 point) const {
    return sim_ && render::ad_control_at(screen(), point) != AdControl::None;
}

void AdOverlay::press(platform::Vec2 point) {
    if (!sim_) return;
    pressed_ = render::ad_control_at(screen(), point);
    changed_ = true;
}

void AdOverlay::release(platform::Vec2 point) {
    if (!sim_) return;
    AdControl at = render::ad_control_at(screen(), point);
    if (at == pressed_) act(at);
    pressed_ = AdControl::None;
    changed_ = true;
}

void AdOverlay::act(AdControl control) {
    if (!sim_) return;
    render::act_on(*sim_, control);
    changed_ = true;
}

bool AdOverlay::back() {
    if (!sim_ || !render::ad_covers_scene(view_)) return false;
    if (view_.form) return true;  // the consent form wants an answer
    if (view_.full_screen == FullScreen::Interstitial)
        act(AdControl::CloseInterstitial);
    else
        act(view_.video_remaining > 0 ? AdControl::CloseVideo : AdControl::CollectReward);
    return true;
}

void AdOverlay::frame() {
    if (!sim_) return;
    services::adsim::View v = sim_->view();
    int seconds = v.full_screen == FullScreen::RewardedVideo ? int(std::ceil(v.video_remaining)) : -1;
    if (v.full_screen != view_.full_screen || v.banner != view_.banner || v.banner_view != view_.banner_view ||
        v.banner_view_y != view_.banner_view_y || v.form != view_.form || seconds != shown_seconds_ ||
        (v.full_screen == FullScreen::RewardedVideo && v.video_remaining > 0))
        changed_ = true;
    if (v.full_screen != view_.full_screen || v.form != view_.form) pressed_ = AdControl::None;
    view_ = v;
    shown_seconds_ = seconds;
}

bool AdOverlay::take_change() { return std::exchange(changed_, false); }

bool AdOverlay::animating() const {
    return sim_ && view_.full_screen == FullScreen::RewardedVideo && view_.video_remaining > 0;
}

void AdOverlay::draw(render::SceneRenderer& renderer, const std::string& language) {
    language_ = language;
    if (sim_) render::draw_ads(renderer, screen());
}

}  // namespace hosts::desktop
