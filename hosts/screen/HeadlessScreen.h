#pragma once

// The app's screen in a headless session, one for the process: the drawing module's side of a
// session (hosts/common/DisplayModule.h). It follows the app after every frame and every command,
// as the window follows it on every frame it draws, whether or not the session looks: the
// layout, the ads, the accessibility tree and the keyboard's focus are the same with screenshots
// and without. Screenshots, the tree, the keys and presses use it as the last follow left it, and
// never follow it themselves: looking changes nothing.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AccessibleTree.h"
#include "hosts/render/SharedDrawing.h"
#include "hosts/screen/AppScreen.h"

namespace hosts::screen {

// The most pixels a screenshot may have (10,000 x 10,000, 400 MB to draw): a larger display is laid
// out and tapped, but not drawn.
inline constexpr long long max_screenshot_pixels = 100'000'000;

class HeadlessScreen {
public:
    // The process's screen; null before a session started one.
    static HeadlessScreen* current();
    // A session of the running app begins: a screen afresh (no focus, nothing scrolled), with the
    // ads of `simulator` (may be null). Throws render::FontError when there are no fonts.
    static HeadlessScreen& start(services::adsim::Simulator* simulator);

    // After a frame or a command: the screen follows what the app shows now.
    void follow();
    // Taps `o` where a finger would: at the middle of its visible part, through the hit test.
    // Returns "" when that pressed its button, else why it was refused.
    std::string press(platform::Object& o);
    // Why a tap on `o` would not press its button, or "".
    std::string tap_refusal(platform::Object& o);
    // Scrolls the scrolling column that shows `o` by `dy` canvas units (positive shows what lies
    // further down), as a finger dragging it does; it stops at its ends. "" or why it cannot.
    std::string scroll(platform::Object& o, float dy);
    std::string screenshot(const std::string& png_path);
    engine::AccessibleTree accessibility() const { return screen_.reading().tree; }
    // Where the keyboard's focus ring is drawn (in pixels of the display) and how round it is, once
    // keys have shown it.
    std::optional<render::FocusRing> focus_ring() const;
    // "tab", "shift-tab", "left", "right", "up", "down" move the focus (up and down scroll a
    // focused scroll bar), "page-up" and "page-down" scroll; "enter" and "space" use the focused
    // control (a tap, or an ad's control), or show where the focus is when it was not shown.
    // Returns "" or what went wrong.
    std::string key(const std::string& name);
    // What a listener heard so far, in order: the last `max_heard` of it.
    engine::Heard announcements() const;
    // The pointer went down: the focus ring goes until a key shows it again.
    void pointer_used() { screen_.pointer_used(); }
    // The back key: true when the screen takes it (AppScreen::back), false when the app gets it.
    bool back() { return screen_.back(); }
    // Share: the share sheet opens with the text; its Copy traces "clipboard: TEXT".
    void open_share(const std::string& text);

private:
    explicit HeadlessScreen(services::adsim::Simulator* simulator);

    // What the reading of the screen follows: when none of it changed, the reading stands.
    struct Seen {
        const platform::Object* root = nullptr;
        std::uint64_t scene_loads = 0, visible_changes = 0;
        engine::Display display;
        std::string language;
        std::uint64_t focused = 0;
        bool focus_shown = false;
        friend bool operator==(const Seen&, const Seen&) = default;
    };
    Seen seen(engine::Runtime& rt) const;
    // The node with the keyboard's focus, once keys have shown it.
    const engine::AccessibleNode* focused() const;

    static constexpr std::size_t max_heard = 1000;

    AppScreen screen_;
    std::deque<engine::Announcement> heard_;
    std::uint64_t dropped_ = 0;  // heard before heard_'s first
    std::optional<Seen> seen_;
};

}  // namespace hosts::screen
