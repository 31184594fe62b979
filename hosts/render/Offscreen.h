#pragma once

// The app's screen drawn offscreen, for a headless session: screenshots the size of the runtime's
// display, the accessibility tree of what it shows, and the keyboard's focus on it. One for the
// process, so textures and glyphs are reused between shots and the focus stays where keys put it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/AccessibleTree.h"
#include "hosts/render/SharedDrawing.h"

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

// Where the keyboard's focus ring goes, in pixels of the display, and how round it is, once keys
// have shown it.
std::optional<FocusRing> focus_ring();

// A key of the keyboard on the running screen: "tab", "shift-tab", "left", "right", "up",
// "down" move the focus; "enter" and "space" use the focused control (a tap, or an ad's
// control), or show where the focus is when it was not shown. Returns "" or what went wrong.
std::string key(const std::string& name);

}  // namespace hosts::render
