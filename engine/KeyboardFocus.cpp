#include "engine/KeyboardFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Screens kept to return to: far more than the deepest road of the app.
constexpr std::size_t max_history = 32;

void controls(const AccessibleNode& n, std::vector<const AccessibleNode*>& out) {
    if (n.focusable && n.enabled) out.push_back(&n);
    for (const auto& c : n.children) controls(c, out);
}

std::vector<const AccessibleNode*> controls_of(const AccessibleNode& screen) {
    std::vector<const AccessibleNode*> out;
    controls(screen, out);
    return out;
}

bool has(const std::vector<const AccessibleNode*>& list, std::uint64_t id) {
    return std::any_of(list.begin(), list.end(), [&](const AccessibleNode* n) { return n->id == id; });
}

// Where the focus starts on a screen: its first control that is not the way back; with none, its
// progress bar (an install running, a video playing: leaving is not what the player came for),
// else the way back; with no control at all, the screen itself, which a screen reader then reads
// whole (a start-up's title and what it is doing).
std::uint64_t first_stop(const AccessibleNode& screen, const std::vector<const AccessibleNode*>& list) {
    for (const auto* n : list)
        if (!n->back) return n->id;
    const AccessibleNode* found = nullptr;
    auto find = [&](auto&& self, const AccessibleNode& n, AccessibleRole role) -> void {
        if (found) return;
        if (n.role == role) found = &n;
        for (const auto& c : n.children) self(self, c, role);
    };
    find(find, screen, AccessibleRole::ProgressBar);
    if (found) return found->id;
    if (!list.empty()) return list.front()->id;
    return screen.role == AccessibleRole::Window ? 0 : screen.id;
}

const AccessibleNode* last_modal(const AccessibleNode& n) {
    const AccessibleNode* found = n.role == AccessibleRole::Dialog && n.modal ? &n : nullptr;
    for (const auto& c : n.children)
        if (const AccessibleNode* d = last_modal(c)) found = d;
    return found;
}

const AccessibleNode* first_pane(const AccessibleNode& n) {
    if (n.role == AccessibleRole::Pane) return &n;
    for (const auto& c : n.children)
        if (const AccessibleNode* p = first_pane(c)) return p;
    return nullptr;
}

struct Centre {
    double x, y;
};
Centre centre(const AccessibleBounds& b) { return {b.x + b.w / 2.0, b.y + b.h / 2.0}; }

}  // namespace

const AccessibleNode& KeyboardFocus::screen_of(const AccessibleTree& tree) {
    if (const AccessibleNode* d = last_modal(tree.root)) return *d;
    if (const AccessibleNode* p = first_pane(tree.root)) return *p;
    return tree.root;
}

void KeyboardFocus::follow(const AccessibleTree& tree) {
    const AccessibleNode& screen = screen_of(tree);
    const auto list = controls_of(screen);
    if (screen.id != screen_) {
        // A screen without a control (a start-up, a wait) is passed through: it is not one to
        // come back to, and it does not end the way back to the screens before it.
        const bool stop = !list.empty();
        const auto back_to = std::find_if(history_.begin(), history_.end(),
                                          [&](const Left& l) { return stop && l.screen == screen.id; });
        if (back_to != history_.end()) {
            const std::uint64_t left = back_to->control;
            history_.erase(back_to, history_.end());
            focused_ = has(list, left) ? left : first_stop(screen, list);
        } else {
            if (screen_ != 0 && screen_stop_) {
                history_.push_back({screen_, focused_});
                if (history_.size() > max_history) history_.erase(history_.begin());
            }
            focused_ = first_stop(screen, list);
        }
        screen_ = screen.id;
        screen_stop_ = stop;
        return;
    }
    screen_stop_ = screen_stop_ || !list.empty();
    // A control keeps the focus while it is there; what is not a control has it only until a
    // control comes that the screen would start on.
    if (!has(list, focused_)) focused_ = first_stop(screen, list);
}

void KeyboardFocus::take(std::uint64_t id, const AccessibleTree& tree) {
    if (has(controls_of(screen_of(tree)), id)) focused_ = id;
}

bool KeyboardFocus::move(Move move, const AccessibleTree& tree) {
    const auto list = controls_of(screen_of(tree));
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
    if (at == list.size()) {
        focused_ = (move == Move::Previous ? list.back() : list.front())->id;
        return true;
    }
    if (move == Move::Next || move == Move::Previous) {
        focused_ = list[(at + (move == Move::Next ? 1 : list.size() - 1)) % list.size()]->id;
        return true;
    }
    // The nearest control that way among those in line with this one (overlapping it across the
    // direction: the next row of a grid, the next star), else the nearest with what lies across
    // counted three times; a tie goes to the first in reading order.
    const AccessibleBounds& here = list[at]->bounds;
    const Centre from = centre(here);
    auto in_line = [&](const AccessibleBounds& b, bool horizontal) {
        return horizontal ? b.y < here.y + here.h && here.y < b.y + b.h : b.x < here.x + here.w && here.x < b.x + b.w;
    };
    const AccessibleNode* best = nullptr;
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
        if (along < 1) continue;
        const bool horizontal = move == Move::Left || move == Move::Right;
        const double score = in_line(n->bounds, horizontal) ? along : 1e9 + along + 3 * std::abs(across);
        if (score < best_score) {
            best_score = score;
            best = n;
        }
    }
    if (best) focused_ = best->id;
    return best != nullptr;
}

}  // namespace engine
