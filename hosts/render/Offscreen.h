#pragma once

// The app's screen drawn offscreen, for a headless session: screenshots the size of the runtime's
// display, the accessibility tree of what it shows, and the keyboard's focus on it. One for the
// process, so textures and glyphs are reused between shots and the focus stays where keys put it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/AccessibleTree.h"
#include "engine/Announcer.h"

namespace services::adsim {
class Simulator;
}

namespace hosts::render {

// The ad simulator whose ads the screen shows above the scene (none: no ads are shown); the host
// that wires the simulator hands it over before the first shot.
void set_ad_simulator(services::adsim::Simulator* simulator);

// Draws the running scene (images found through the running engine's scene library), and above
// it the ads of the simulator handed over, and the keyboard's focus once
// keys have moved it, to a PNG at `png_path` (its folder is made when missing) the size of the
// runtime's display. Returns "" on success, else what went wrong: no scene, fonts missing, the file
// not writable, or images that could not be drawn (the PNG is still written then).
std::string screenshot(const std::string& png_path);

// Bytes the screenshots' renderer keeps between shots (textures and text masks); 0 before the
// first shot.
std::size_t screenshot_cache_bytes();

// What a screen reader reads of the running screen now.
engine::AccessibleTree accessibility();

// After a frame: the screen follows what the app shows, the focus and what a listener hears with
// it.
void follow();
// What a listener heard so far, in order.
std::vector<engine::Announcement> announcements();
// The pointer went down: the focus ring goes until a key shows it again.
void pointer_used();
// Share: the share sheet opens with the text; its Copy traces "clipboard: TEXT".
void open_share(const std::string& text);
// The back key: true when the screen takes it (the share sheet closes, a full-screen ad acts as
// its close does, the consent form says it wants an answer), false when the app gets it.
bool back();

// Where the keyboard's focus ring goes, in pixels of the display, once keys have shown it.
std::optional<engine::AccessibleBounds> focus_ring_bounds();

// A key of the keyboard on the running screen: "tab", "shift-tab", "left", "right", "up",
// "down" move the focus (up and down scroll a focused scroll bar), "page-up" and "page-down"
// scroll; "enter" and "space" use the focused control (a tap, or an ad's control), or show where
// the focus is when it was not shown. Returns "" or what went wrong.
std::string key(const std::string& name);

}  // namespace hosts::render
