#pragma once

// Offscreen drawing: a software renderer on a surface, no display needed. Used by the headless
// host's `screenshot FILE` command and by the desktop host when no display is available.

#include <string>

#include "app/platform/Object.h"
#include "hosts/render/AdView.h"
#include "hosts/render/SceneRenderer.h"
#include "hosts/render/ScreenLayout.h"

namespace hosts::render {

// Font folder for all label text ("" finds fonts through fontconfig). Takes effect for fonts
// not loaded yet.
void set_font_dir(std::string dir);
// The process's fonts, loaded on first use; throws FontError when a script has no font.
const Fonts& shared_fonts();

// What the ad simulator has on screen, on the screen of that layout (an empty view when the
// installed ad SDK is not the simulator).
AdScreen simulated_ad_screen(const ScreenLayout& layout);
// Draws it above the scene, as the window shows it, when the installed ad SDK is the simulator.
void draw_simulated_ads(SceneRenderer& renderer, const ScreenLayout& layout);

// Draws the running scene (images found through the running engine's scene library), and above
// it the simulated ads when the installed ad SDK is the simulator, to a PNG at `png_path` (its
// folder is made when missing) the size of the runtime's display. Returns "" on success, else what
// went wrong: no scene, fonts missing, the file not writable, or images that could not be drawn
// (the PNG is still written then).
std::string screenshot(const std::string& png_path);

}  // namespace hosts::render
