#pragma once

// The person's side of the ad simulator in the window: what it shows is drawn above the scene,
// and the pointer on its controls becomes the user's actions (close the interstitial, close the
// video early or collect the reward after the end, answer the consent form). While a full-screen
// piece is up, the scene gets no input.

#include "hosts/render/SceneRenderer.h"
#include "hosts/screen/AppScreen.h"

namespace hosts::desktop {

class AdOverlay {
public:
    // The ads as `screen` has them, which the host keeps current.
    explicit AdOverlay(screen::AppScreen& screen) : screen_(screen) {}

    bool pressed() const { return screen_.pressed() != render::AdControl::None; }
    // The pointer goes down on the ads' piece at this canvas point (AppScreen::hit says whether
    // it is theirs), and comes up.
    void press(platform::Vec2 point);
    void release(platform::Vec2 point);

    // The countdown is running: redraw every frame.
    bool animating() const;
    // Draws the ads as the screen lays them out; taps go by the same layout.
    void draw(render::SceneRenderer& renderer) const;

private:
    render::AdControl at(platform::Vec2 point) const;

    screen::AppScreen& screen_;
};

}  // namespace hosts::desktop
