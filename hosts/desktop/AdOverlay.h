#pragma once

// The person's side of the ad simulator in the window: its ads' screens are drawn above the scene
// (hosts/render/AdScreens.h, laid out with it by the window's ScreenLayout), and taps on their
// controls become the user's actions (close the interstitial, close the video early or collect
// the reward after the end, answer the consent form). While a full-screen piece is up, the scene
// gets no input.

#include <optional>
#include <string>

#include "hosts/render/AdScreens.h"
#include "hosts/render/SceneRenderer.h"
#include "hosts/render/ScreenLayout.h"
#include "services/adsim/Simulator.h"

namespace hosts::desktop {

class AdOverlay {
public:
    // Hands `screen` the simulator's ads (none when it is null); the host keeps `screen` current.
    AdOverlay(services::adsim::Simulator* simulator, render::ScreenLayout& screen);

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
    // Draws the ads as laid out, the pressed control darkened; taps go by the same layout.
    void draw(render::SceneRenderer& renderer);

    // Uses a control, as a tap on it does (the keyboard and a screen reader use them so).
    void act(render::AdControl control);

private:
    std::optional<render::SimulatorAds> source_;
    render::ScreenLayout& screen_;
    services::adsim::View view_;
    render::AdControl pressed_ = render::AdControl::None;
    const platform::Object* pressed_object_ = nullptr;
    bool changed_ = false;
    int shown_seconds_ = -1;
};

}  // namespace hosts::desktop
