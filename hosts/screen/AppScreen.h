#pragma once

// The app's screen as a host keeps it, the same in the window and in a headless session: the
// running scene laid out on the display, the simulated ads above it as the simulator showed them
// at the last frame, what a screen reader reads of it with the keyboard's focus following it, and
// the one hit test every tap goes through (a click in the window, an injected tap, a session's
// press, the monkey's choice). What the screen says as it changes is heard once, by whichever
// listener the host has (engine/Announcer.h).

#include <optional>
#include <string>
#include <vector>

#include "engine/Announcer.h"
#include "engine/KeyboardFocus.h"
#include "engine/Runtime.h"
#include "hosts/render/AccessibleScreen.h"
#include "hosts/render/AdScreens.h"
#include "hosts/render/ScreenLayout.h"
#include "services/adsim/Simulator.h"

namespace hosts::screen {

// What a tap at a canvas point of the screen reaches.
struct Hit {
    // The share sheet, while open, takes every tap: the control there, or None.
    bool sheet = false;
    render::ShareSheet::Control sheet_control = render::ShareSheet::Control::None;
    // The ads' piece there takes it: one of their controls, or Blocked where a full-screen piece
    // or the banner has none; None where the scene is reachable.
    render::AdControl ad = render::AdControl::None;
    platform::Object* button = nullptr;  // else the object whose button it presses, if any
    platform::Object* drawn = nullptr;   // the topmost object drawn there, if any
};

// A tap on an object, as a finger makes it: at the middle of its visible part.
struct TapTarget {
    std::optional<platform::Vec2> point;  // none when no part of it is in view
    Hit hit;
    // "" when a tap there presses the object's button, else why not: "covered by the
    // interstitial at that point", "scrolled out of its column", "off the screen", …
    std::string refusal;
};

class AppScreen {
public:
    // `simulator` may be null (another ad SDK): then no ads are drawn or hit.
    AppScreen(const render::Fonts& fonts, services::adsim::Simulator* simulator);
    AppScreen(const AppScreen&) = delete;
    AppScreen& operator=(const AppScreen&) = delete;

    // After each frame: takes what the simulator shows; true when that changed on screen.
    bool take_ads();
    // Lays the running scene out on the runtime's display as it is now; false when no scene is
    // loaded.
    bool lay_out(engine::Runtime& runtime);
    // The same for any tree on any screen: `scene` and `generation` count scene loads and visible
    // changes, as the runtime does.
    void lay_out(const platform::Object& root, const engine::SceneLibrary& scenes, const std::string& language,
                 const engine::ScreenShape& shape, std::uint64_t scene, std::uint64_t generation);
    // Reads the laid-out screen anew: the accessibility tree, the focus following it. Returns
    // what a listener hears of what changed since the last reading.
    std::vector<engine::Announcement> read(engine::Runtime& runtime);
    // Something on screen changed since the last call: the ads, a pressed control, a scroll.
    bool take_change();

    const render::ScreenLayout& layout() const { return layout_; }
    const engine::Layout& scene_layout() const { return layout_.layout(); }
    services::adsim::Simulator* simulator() const { return sim_; }
    const services::adsim::View& view() const { return view_; }
    // The ads' screens as the last layout showed them.
    const render::AdScreens& ads() const { return layout_.ads(); }
    const render::AccessibleScreen& reading() const { return read_; }
    engine::KeyboardFocus& focus() { return focus_; }
    const engine::KeyboardFocus& focus() const { return focus_; }
    // The desktop's share sheet, above everything else while it is open.
    render::ShareSheet& share() { return layout_.share(); }
    const render::ShareSheet& share() const { return layout_.share(); }

    // The ad control held down, and its object, drawn pressed.
    render::AdControl pressed() const { return pressed_; }
    const platform::Object* pressed_object() const { return pressed_object_; }
    // The pointer goes down on the ads at a canvas point (none: it comes up).
    void press_ads(std::optional<platform::Vec2> point);
    // Uses an ad's control, as a person does: the ad closed, the video closed early or its reward
    // collected, the consent form answered.
    void act(render::AdControl control);
    // Uses the control a node of the last reading stands for, as a tap does.
    void activate(engine::Runtime& runtime, std::uint64_t id);
    // A screen reader's action on a node of the last reading: the focus moves to it, then it is
    // used or scrolled.
    void act_on(engine::Runtime& runtime, std::uint64_t id, engine::AccessibleAction action);
    // Does what a key of the keyboard does on the last reading (render::press_key); true when the
    // screen may have changed.
    bool press_key(engine::Runtime& runtime, render::Key key);
    // The pointer went down: the focus ring goes until a key shows it again.
    void pointer_used();
    // The back key: true when the screen takes it (the share sheet closes, a full-screen ad acts as
    // its close does, the consent form says it wants an answer), false when the app gets it.
    bool back();
    // Share: the share sheet opens with the text.
    void open_share(const std::string& text);
    // The share sheet's control `control` is used, as a tap on it does.
    void use_share(render::ShareSheet::Control control);
    // Scrolls a scrolling column by `dy` canvas units (positive shows what lies further down);
    // false when it is none or is at that end already.
    bool scroll_by(const platform::Object& view, float dy);
    // The scrolling column that shows `o`: it, or its nearest ancestor whose content is taller
    // than it; null for none.
    const platform::Object* scrolling_column(const platform::Object& o) const;

    // What a tap at that canvas point of the laid-out screen reaches; `root` is the running scene's
    // (null for none).
    Hit hit(platform::Object* root, platform::Vec2 point) const;
    // Where a tap on `o` lands and whether it presses o's button.
    TapTarget tap_target(platform::Object& root, const platform::Object& o) const;

private:
    services::adsim::Simulator* sim_;
    std::optional<render::SimulatorAds> source_;
    render::ScreenLayout layout_;
    services::adsim::View view_;
    int shown_seconds_ = -1;  // of the rewarded video's countdown
    render::AdControl pressed_ = render::AdControl::None;
    const platform::Object* pressed_object_ = nullptr;
    std::string language_ = "en";
    engine::KeyboardFocus focus_;
    render::AccessibleScreen read_;
    engine::Announcer announcer_;
    bool changed_ = false;
};

}  // namespace hosts::screen
