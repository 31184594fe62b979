#pragma once

// The layout rules every screen keeps at every shape, inset and text size, checked on the scene
// as laid out and drawn:
//   - touch targets of at least 48 dp at the screen's density, controls, texts and the banner
//     inside the insets, no two controls overlapping, every control on screen or in a column
//     that scrolls to it;
//   - titles centred, full-width buttons and rows of buttons on the margins of the safe area;
//   - labels drawn at the size the player asked for, inside their box (unless a column scrolls
//     them away) and the screen, readable, with a margin inside their button, and no single word
//     alone on a last line that could take another, and a text on its own picture (a toast)
//     keeps its ink on it;
//   - a toast and the banner cover no control and no heading of the scene;
//   - a column whose content is taller than it shows its scroll handle;
//   - no character drawn as an empty box (.notdef);
//   - no picture drawn over what a text lies on cuts into its letters (a decoration beside a title).

#include <optional>
#include <string>
#include <vector>

#include "engine/Layout.h"
#include "hosts/render/AdScreens.h"
#include "hosts/render/SceneRenderer.h"
#include "platform/Object.h"

namespace look {

inline constexpr float min_target_dp = 48;    // both directions
inline constexpr float side_margin = 60;      // units from each side of the safe area
inline constexpr float readable_dp = 10;      // the smallest text drawn
inline constexpr float button_margin_x = 24;  // units between a button's edge and its label's ink
inline constexpr float button_margin_y = 10;

// What the ads' screens put on screen that the rules look at: the shown controls (by path) and
// the banner, where their layout puts them (canvas units).
struct AdPiece {
    enum class Kind { Control, Banner };
    Kind kind = Kind::Control;
    engine::CanvasRect rect;
    std::string name;
    // A control in a column that scrolls: the part of it in view (the rest is scrolled to).
    std::optional<engine::CanvasRect> seen;
};
std::vector<AdPiece> ad_pieces(const hosts::render::AdScreens& ads);

// Whether a drawn text is one of the ads' (named by its path in their tree).
bool is_ad_text(const hosts::render::DrawnText& t);

// One screen as drawn: the scene and its layout, the texts the draw recorded (output pixels)
// and the simulated ads' controls and banner (canvas units).
struct DrawnScreen {
    platform::Object& root;
    const engine::Layout& layout;
    const std::vector<hosts::render::DrawnText>& texts;
    const std::vector<hosts::render::DrawnPicture>& pictures;
    const hosts::render::AdScreens& ads;
};

// Faults, one line each ("PATH: what").
std::vector<std::string> layout_faults(const DrawnScreen& screen, const hosts::render::Fonts& fonts);

// The digit styles a text writes its numbers in ("western (0-9)", "Arabic-Indic (...)"): a
// language keeps to one of them on every screen.
std::vector<std::string> digit_styles(const std::string& text);

// Edges of the output where a band of nothing drawn shows (the clear colour or black).
std::vector<std::string> edge_faults(const std::vector<std::uint32_t>& argb, int width, int height);

// Whether a laid-out text leaves one word alone on its last line although the line before
// could give it its last word.
bool orphaned_last_word(const hosts::render::TextLayout& layout, const hosts::render::Fonts& fonts,
                        const hosts::render::TextStyle& style);

}  // namespace look
