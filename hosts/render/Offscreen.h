#pragma once

// The app's screen drawn offscreen, for a headless session: screenshots the size of the runtime's
// display. One canvas for the process, so textures and glyphs are reused between shots.

#include <cstddef>
#include <string>

#include "engine/AccessibleTree.h"
#include "engine/Runtime.h"
#include "hosts/common/DrawingMemory.h"
#include "hosts/render/ScreenLayout.h"

namespace hosts::render {

// Draws the running scene as `layout` lays it out (images found through the runtime's scene
// library), the ads' screens of that layout above it and, when `focused` is given, the keyboard's
// focus ring around the control it stands for, to a PNG at `png_path` (its folder is made when
// missing) the size of the runtime's display. Returns "" on success, else what went wrong: no
// scene, fonts missing, the file not writable, or images that could not be drawn (the PNG is still
// written then).
std::string screenshot(const std::string& png_path, engine::Runtime& runtime, const ScreenLayout& layout,
                       const engine::AccessibleNode* focused);

// What the screenshots' drawing keeps between shots (the canvas, textures, glyph images);
// nothing before the first shot.
common::DrawingMemory screenshot_memory();

}  // namespace hosts::render
