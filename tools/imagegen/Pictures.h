#pragma once

// The mods' screenshots and large pictures and the tall scrolling picture: block-world scenes
// painted from 16x16 block textures, and item art.

#include "tools/imagegen/Canvas.h"

namespace imagegen {

// Screenshot `which` (0 or 1) of mod 1..3.
Canvas make_screenshot(int mod, int which, int width, int height);
// The large picture of mod 1..3; 4 is the skin collection (needs the six skins).
Canvas make_large_picture(int mod, int size);
Canvas make_skin_collage(int size);
// A cross-section of the world from the sky down to bedrock.
Canvas make_tall_picture(int width, int height);

}  // namespace imagegen
