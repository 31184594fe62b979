#pragma once

// The person's side of the ad simulator in the window: what it shows is drawn above the scene,
// and taps on its controls become the user's actions (close the interstitial, close the video
// early or collect the reward after the end, answer the consent form). While a full-screen
// piece is up, the scene gets no input.

#include <string>

#include "hosts/render/AdView.h"
#include "services/adsim/Simulator.h"

namespace hosts::desktop {

class AdOverlay {
public:
    explicit AdOverlay(adsim::Simulator* simulator) : sim_(simulator) {}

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
    void draw(render::SceneRenderer& renderer, const std::string& language, int display_height);

private:
    render::AdScreen screen() const;
    void act(render::AdControl control);

    adsim::Simulator* sim_;
    adsim::View view_;
    render::AdControl pressed_ = render::AdControl::None;
    bool changed_ = false;
    int shown_seconds_ = -1;
    std::string language_ = "en";  // of the last draw
    int display_height_ = 1920;
};

}  // namespace hosts::desktop
