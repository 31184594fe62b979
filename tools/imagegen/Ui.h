#pragma once

// The interface pieces: tintable shapes (button, card, bar), stars, the rating and video
// prompts, the backdrop, the toast, the background, small icons, and the simulated ads' dial and
// creative.

#include <string>
#include <utility>
#include <vector>

#include "tools/imagegen/Canvas.h"

namespace imagegen {

// Every piece with the file name (under assets/images/) it is saved as.
std::vector<std::pair<std::string, Canvas>> make_ui_pieces();

}  // namespace imagegen
