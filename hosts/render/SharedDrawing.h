#pragma once

// What every drawing of the app shares, in the window and offscreen: the fonts, and the simulated
// ads drawn above the scene.

#include <string>

#include "hosts/render/AdView.h"
#include "hosts/render/SceneRenderer.h"
#include "hosts/render/ScreenLayout.h"
#include "platform/Object.h"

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

}  // namespace hosts::render
