#pragma once

// The layout rules every screen keeps, checked on the scene as drawn: touch targets of at least
// 126 units, titles centred, full-width elements and rows of buttons on the shared margins,
// labels that fit (one size step smaller at most), stay readable, keep a margin inside their
// button and leave no single word alone on a last line that could take another; a toast on
// screen covers no button.

#include <string>
#include <vector>

#include "app/platform/Object.h"
#include "hosts/render/SceneRenderer.h"

namespace look {

inline constexpr float min_target = 126;       // units, both directions
inline constexpr float side_margin = 60;       // units from each side of the screen
inline constexpr float readable_size = 30;     // units, the smallest text drawn
inline constexpr float button_margin_x = 24;   // units between a button's edge and its label's ink
inline constexpr float button_margin_y = 10;

// Faults, one line each ("PATH: what"). `texts` are the texts the draw recorded; output pixels
// are canvas units here (a 1080x1920 draw).
std::vector<std::string> layout_faults(platform::Object& root, bool rtl,
                                       const std::vector<hosts::render::DrawnText>& texts,
                                       const hosts::render::Fonts& fonts);

// Whether a laid-out text leaves one word alone on its last line although the line before
// could give it its last word.
bool orphaned_last_word(const hosts::render::TextLayout& layout, const hosts::render::Fonts& fonts,
                        const hosts::render::TextStyle& style);

}  // namespace look
