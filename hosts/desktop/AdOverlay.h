#pragma once

// The person's side of the ad simulator in the window: what it shows is drawn above the scene,
// and taps on its controls become the user's actions (close the interstitial, close the video
// early or collect the reward after the end, answer the consent form). While a full-screen
// piece is up, the scene gets no input.

#include <string>

#include "engine/Layout.h"
#include "hosts/render/AdView.h"
#include "services/adsim/Simulator.h"

namespace hosts::desktop {

class AdOverlay {
public:
    // The ads are laid out on the screen of `layout`, which the host keeps current.
    AdOverlay(services::adsim::Simulator* simulator, const engine::Layout& layout, const engine::TextMeasure& measure)
        : sim_(simulator), layout_(layout), measure_(measure) {}

    // What the simulator showed at the last frame.
    const services::adsim::View& view() const { return view_; }

    // Whether a press at this canvas point belongs to the ads (a control, or anything while
    // a full-screen piece is up).
    bool claims(platform::Vec2 point) const;
    bool pressed() const { return pressed_ != render::AdControl::None; }
    void press(platform::Vec2 point);
    void release(platform::Vec2 point);
    // The back key while a full-screen piece is up acts on it (a dialog keeps it); false when
    // the app should get it.
    bool back();

    // After each frame: notes what changed on screen.
    void frame();
    bool take_change();
    // The countdown is running: redraw every frame.
    bool animating() const;
    // Draws the ads as laid out for the app language; taps go by the same layout.
    void draw(render::SceneRenderer& renderer, const std::string& language);

    // The ads as the last frame showed them, for the language of the last draw.
    render::AdScreen screen() const;
    // Uses a control, as a tap on it does (the keyboard and a screen reader use them so).
    void act(render::AdControl control);

private:
    services::adsim::Simulator* sim_;
    const engine::Layout& layout_;
    const engine::TextMeasure& measure_;
    services::adsim::View view_;
    render::AdControl pressed_ = render::AdControl::None;
    bool changed_ = false;
    int shown_seconds_ = -1;
    std::string language_ = "en";  // of the last draw
};

}  // namespace hosts::desktop
