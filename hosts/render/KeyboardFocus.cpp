/*
 * Keeps the focus as a node id, so it survives the tree being rebuilt. Both entry points flatten
 * the tree they are given into its enabled, focusable nodes. follow() repairs the focus when the
 * tree changes, and move() picks the next control by list order or by distance.
 */
#include "hosts/render/KeyboardFocus.h"

#include <cmath>
#include <limits>
#include <vector>

namespace hosts::render {

namespace {

void controls(const engine::AccessibleNode& n, std::vector<const engine::AccessibleNode*>& out) {
    if (n.focusable && n.enabled) out.push_back(&n);
    for (const auto& c : n.children) controls(c, out);
}

// The pointers lead into the tree, so the list is used only within one call.
std::vector<const engine::AccessibleNode*> controls_of(const engine::AccessibleTree& tree) {
    std::vector<const engine::AccessibleNode*> out;
    controls(tree.root, out);
    return out;
}

bool has(const std::vector<const engine::AccessibleNode*>& list, std::uint64_t id) {
    for (const auto* n : list)
        if (n->id == id) return true;
    return false;
}

struct Centre {
    double x, y;
};
Centre centre(const engine::AccessibleBounds& b) { return {b.x + b.w / 2.0, b.y + b.h / 2.0}; }

}  // namespace

void KeyboardFocus::follow(const engine::AccessibleTree& tree, bool modal) {
    const auto list = controls_of(tree);
    // Saved only on the change to modal; later calls under the same ad would overwrite it with the
    // ad's own control.
    if (modal && !modal_) before_modal_ = focused_;
    const bool back_from_modal = modal_ && !modal;
    modal_ = modal;
    if (back_from_modal && has(list, before_modal_)) {
        focused_ = before_modal_;
        return;
    }
    if (has(list, focused_)) return;
    focused_ = list.empty() ? 0 : list.front()->id;
}

bool KeyboardFocus::move(Move move, const engine::AccessibleTree& tree) {
    const auto list = controls_of(tree);
    if (list.empty()) return false;
    std::size_t at = list.size();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]->id == focused_) at = i;
    // The first key shows where the focus is before it moves it.
    if (!shown_ && at != list.size()) {
        shown_ = true;
        return true;
    }
    shown_ = true;
    // The focus is not in this tree, so movement starts from an end of the list.
    if (at == list.size()) {
        focused_ = (move == Move::Previous ? list.back() : list.front())->id;
        return true;
    }
    if (move == Move::Next || move == Move::Previous) {
        // Adding size - 1 steps back without going below zero: from 0 of 4, (0 + 3) % 4 = 3.
        focused_ = list[(at + (move == Move::Next ? 1 : list.size() - 1)) % list.size()]->id;
        return true;
    }
    // The nearest control that way among those in line with this one (overlapping it across the
    // direction: the next row of a grid, the next star), else the nearest with what lies across
    // counted three times; a tie goes to the first in reading order.
    const engine::AccessibleBounds& here = list[at]->bounds;
    const Centre from = centre(here);
    // Touching edges do not count: spans 0 to 50 and 50 to 100 are not in line.
    auto in_line = [&](const engine::AccessibleBounds& b, bool horizontal) {
        return horizontal ? b.y < here.y + here.h && here.y < b.y + b.h : b.x < here.x + here.w && here.x < b.x + b.w;
    };
    const engine::AccessibleNode* best = nullptr;
    double best_score = std::numeric_limits<double>::infinity();
    for (const auto* n : list) {
        if (n == list[at]) continue;
        const Centre to = centre(n->bounds);
        const double dx = to.x - from.x, dy = to.y - from.y;
        double along = 0, across = 0;
        switch (move) {
            case Move::Left:
                along = -dx, across = dy;
                break;
            case Move::Right:
                along = dx, across = dy;
                break;
            case Move::Up:
                along = -dy, across = dx;
                break;
            case Move::Down:
                along = dy, across = dx;
                break;
            case Move::Next:
            case Move::Previous:
                break;
        }
        // Skips controls behind this one or level with it.
        if (along < 1) continue;
        const bool horizontal = move == Move::Left || move == Move::Right;
        const double score = in_line(n->bounds, horizontal) ? along : 1e9 + along + 3 * std::abs(across);
        if (score < best_score) {
            best_score = score;
            best = n;
        }
    }
    // With nothing that way the focus stays, though the ring now shows.
    if (best) focused_ = best->id;
    return best != nullptr;
}

}  // namespace hosts::render
