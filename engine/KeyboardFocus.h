#pragma once

// The focus on the controls of a screen's accessibility tree, for the keyboard and a screen
// reader alike. Tab and Shift+Tab move it through them in reading order, around at the ends; the
// arrows move it to the nearest control that way on screen (along a row of stars, across and down
// a grid). One rule places it when the screen changes (a pane or a modal dialog comes): a screen
// reached forward starts on its first control that is not its way back; a screen reached by going
// back (one the player left for the screen now going away, a dialog or an ad closing included)
// gets the focus back on the control the player left. While the screen stays, the focus stays on
// its control; when that control goes, it moves to the screen's first control. A screen without
// a control (a progress run, a start-up) has the focus on its progress bar, or on itself, until a
// control comes.

#include <cstdint>
#include <vector>

#include "engine/AccessibleTree.h"

namespace engine {

class KeyboardFocus {
public:
    enum class Move { Next, Previous, Left, Right, Up, Down };

    // Follows a new tree of the screen.
    void follow(const AccessibleTree& tree);
    // A screen reader used that control: the focus goes to it, if it is one of the screen's.
    void take(std::uint64_t id, const AccessibleTree& tree);
    // Moves the focus; false when no control can take it. It shows from then on; the first key
    // shows it where it is.
    bool move(Move move, const AccessibleTree& tree);

    // The focused node's id, 0 for none.
    std::uint64_t focused() const { return focused_; }
    // Whether the focus ring is drawn: once a key has moved it, until the pointer is used.
    bool shown() const { return shown_ && focused_ != 0; }
    void hide() { shown_ = false; }

    // The screen a tree shows: its topmost modal dialog, else its first pane, else its window.
    static const AccessibleNode& screen_of(const AccessibleTree& tree);

private:
    struct Left {
        std::uint64_t screen = 0, control = 0;
    };
    std::uint64_t focused_ = 0;
    std::uint64_t screen_ = 0;
    bool screen_stop_ = false;   // the screen has had a control: one to come back to
    std::vector<Left> history_;  // screens left for the ones after them, oldest first
    bool shown_ = false;
};

}  // namespace engine
