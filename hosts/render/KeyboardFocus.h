#pragma once

// The keyboard's focus on the controls of a screen's accessibility tree. Tab and Shift+Tab move it
// through them in reading order, around at the ends; the arrows move it to the nearest control
// that way on screen (along a row of stars, across and down a grid). It stays on its control while
// that control is shown; when the screen changes it starts on the first control, and when a
// full-screen ad goes it returns to the control that was focused before it came.

#include <cstdint>
#include <optional>

#include "engine/AccessibleTree.h"

namespace hosts::render {

class KeyboardFocus {
public:
    enum class Move { Next, Previous, Left, Right, Up, Down };

    // Follows a new tree of the screen; `modal` is whether an ad covers the scene in it.
    void follow(const engine::AccessibleTree& tree, bool modal);
    // Moves the focus; false when no control can take it. It shows from then on; the first key
    // shows it where it is.
    bool move(Move move, const engine::AccessibleTree& tree);

    // The focused node's id, 0 for none.
    std::uint64_t focused() const { return focused_; }
    // Whether the focus ring is drawn: once a key has moved it, until the pointer is used.
    bool shown() const { return shown_ && focused_ != 0; }
    void hide() { shown_ = false; }

private:
    std::uint64_t focused_ = 0;
    std::uint64_t before_modal_ = 0;
    bool modal_ = false;
    bool shown_ = false;
};

}  // namespace hosts::render
