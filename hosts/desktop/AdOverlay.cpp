#include "hosts/desktop/AdOverlay.h"

#include <cmath>
#include <utility>

#include "hosts/render/SharedDrawing.h"

namespace hosts::desktop {

using render::AdControl;
using FullScreen = services::adsim::View::FullScreen;

AdOverlay::AdOverlay(services::adsim::Simulator* simulator, render::ScreenLayout& screen) : screen_(screen) {
    if (simulator) screen_.set_ads(&source_.emplace(*simulator));
}

bool AdOverlay::claims(platform::Vec2 point) const {
    return source_ && screen_.ads().control_at(point) != AdControl::None;
}

void AdOverlay::press(platform::Vec2 point) {
    if (!source_) return;
    pressed_ = screen_.ads().control_at(point);
    pressed_object_ = screen_.ads().button_at(point);
    changed_ = true;
}

void AdOverlay::release(platform::Vec2 point) {
    if (!source_) return;
    AdControl at = screen_.ads().control_at(point);
    if (at == pressed_) act(at);
    pressed_ = AdControl::None;
    pressed_object_ = nullptr;
    changed_ = true;
}

void AdOverlay::act(AdControl control) {
    if (!source_) return;
    source_->act(control);
    changed_ = true;
}

bool AdOverlay::back() {
    if (!source_) return false;
    changed_ = true;
    return screen_.ads().back(*source_);
}

void AdOverlay::frame() {
    if (!source_) return;
    services::adsim::View v = source_->view();
    int seconds = v.full_screen == FullScreen::RewardedVideo ? int(std::ceil(v.video_remaining)) : -1;
    if (v.full_screen != view_.full_screen || v.banner != view_.banner || v.banner_view != view_.banner_view ||
        v.banner_view_y != view_.banner_view_y || v.form != view_.form || seconds != shown_seconds_ ||
        (v.full_screen == FullScreen::RewardedVideo && v.video_remaining > 0))
        changed_ = true;
    if (v.full_screen != view_.full_screen || v.form != view_.form) {
        pressed_ = AdControl::None;
        pressed_object_ = nullptr;
    }
    view_ = v;
    shown_seconds_ = seconds;
}

bool AdOverlay::take_change() { return std::exchange(changed_, false); }

bool AdOverlay::animating() const {
    return source_ && view_.full_screen == FullScreen::RewardedVideo && view_.video_remaining > 0;
}

void AdOverlay::draw(render::SceneRenderer& renderer) {
    if (!source_) return;
    if (pressed_object_) renderer.set_pressed(pressed_object_);
    render::draw_ads(renderer, screen_);
}

}  // namespace hosts::desktop
