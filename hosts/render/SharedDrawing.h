#pragma once

// What every drawing of the app shares, in the window and offscreen: the fonts, and the simulated
// ads drawn above the scene.

#include <optional>
#include <string>

#include "engine/AccessibleTree.h"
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

// The radius of a drawn control's corners in canvas units, as its picture has them: a sliced
// image's border, scaled as it is drawn; an unsliced one's from where its shape starts along the
// diagonal (a round button, a pill); 0 for what draws no picture.
float corner_radius(const platform::Object& control, const engine::Layout& layout);

// The keyboard focus ring around the control that node `focused` of the screen stands for (an
// object of the scene or of the ads' screens), following its corners.
void draw_focus_ring(SceneRenderer& renderer, const ScreenLayout& layout, const platform::Object& scene_root,
                     const engine::AccessibleNode& focused);
// Where that ring goes (around the part of the control in view; none when none is) and how round
// its corners are (canvas units).
struct FocusRing {
    engine::AccessibleBounds bounds;
    float corner_radius = 0;
};
std::optional<FocusRing> focus_ring_of(const ScreenLayout& layout, const platform::Object& scene_root,
                                       const engine::AccessibleNode& focused);

}  // namespace hosts::render
