#pragma once

// What every drawing of the app shares, in the window and offscreen: the fonts, and the simulated
// ads drawn above the scene.

#include <string>

#include "hosts/render/SceneRenderer.h"
#include "hosts/render/ScreenLayout.h"
#include "platform/Object.h"

namespace hosts::render {

// Font folder for all label text ("" finds fonts through fontconfig). Takes effect for fonts
// not loaded yet.
void set_font_dir(std::string dir);
// The process's fonts, loaded on first use; throws FontError when a script has no font.
const Fonts& shared_fonts();

// Draws the ads' screens of that layout above the scene, as the window shows them.
// The ads above the scene, and the share sheet above them while it is open.
void draw_ads(SceneRenderer& renderer, const ScreenLayout& layout);

}  // namespace hosts::render
