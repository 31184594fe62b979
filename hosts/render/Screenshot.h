#pragma once

// Offscreen drawing: a software renderer on a surface, no display needed. Used by the headless
// host's `screenshot FILE` command and by the desktop host when no display is available.

#include <cstddef>
#include <string>

#include "app/platform/Object.h"
#include "hosts/render/SceneRenderer.h"

namespace hosts::render {

// Font folder for all label text ("" finds fonts through fontconfig). Takes effect for fonts
// not loaded yet.
void set_font_dir(std::string dir);
// The process's fonts, loaded on first use; throws FontError when a script has no font.
const Fonts& shared_fonts();

// Draws what the ad simulator has on screen above the scene, as the window shows it, when the
// installed ad SDK is the simulator.
void draw_simulated_ads(SceneRenderer& renderer);

// Draws the scene (images found through the running engine's scene library), and above it the
// simulated ads when the installed ad SDK is the simulator, to a 1080x1920 PNG at `png_path`
// (its folder is made when missing). Returns "" on success, else what went wrong: fonts missing, the file not
// writable, or images that could not be drawn (the PNG is still written then).
std::string screenshot(const platform::Object& scene_root, const std::string& png_path);

// Bytes the screenshots' renderer keeps between shots (textures and text masks); 0 before the
// first shot.
std::size_t screenshot_cache_bytes();

}  // namespace hosts::render
