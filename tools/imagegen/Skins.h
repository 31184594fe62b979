#pragma once

// The six character skins, in the game's standard 64x64 layout (SkinLayout.h).

#include "tools/imagegen/Canvas.h"
#include "tools/imagegen/SkinLayout.h"

namespace imagegen {

// The six skins, numbered 1..6.
Canvas make_skin(int number);
// A front and a back view of a skin, side by side, for the skin pages.
Canvas make_skin_preview(const Canvas& skin, int width, int height);

}  // namespace imagegen
