#include "hosts/desktop/AccessibleWindow.h"

#include "hosts/render/SharedDrawing.h"

namespace hosts::desktop {

namespace {

void announced_in(const engine::AccessibleNode& n, std::set<std::uint64_t>& ids,
                  std::vector<const engine::AccessibleNode*>& out) {
    if (n.announced) {
        ids.insert(n.id);
        out.push_back(&n);
    }
    for (const auto& c : n.children) announced_in(c, ids, out);
}

}  // namespace

AccessibleWindow::AccessibleWindow(SDL_Window* window, engine::Runtime& runtime, screen::AppScreen& screen)
    : rt_(runtime), screen_(screen), hook_(window) {
    hook_.on_activate([this](std::uint64_t id) { screen_.activate(rt_, id); });
}

void AccessibleWindow::refresh() {
    if (!rt_.scene_root()) return;
    screen_.read(rt_);
    const render::AccessibleScreen& read = screen_.reading();
    if (!hook_.running()) {
        sent_ = {};  // a bridge that joins later hears the whole tree
        return;
    }
    std::set<std::uint64_t> now;
    std::vector<const engine::AccessibleNode*> shown;
    announced_in(read.tree.root, now, shown);
    // The bus hears a tree only when it changed: most frames redraw the same screen.
    if (read.tree != sent_) {
        hook_.update(read.tree);
        sent_ = read.tree;
    }
    for (const auto* n : shown)
        if (!announced_.count(n->id) && !n->name.empty()) hook_.announce(n->name);
    announced_ = std::move(now);
}

bool AccessibleWindow::key(const SDL_Keysym& key, bool& redraw) {
    using M = render::KeyboardFocus::Move;
    render::KeyboardFocus& focus = screen_.focus();
    const engine::AccessibleTree& tree = screen_.reading().tree;
    redraw = false;
    std::optional<M> move;
    switch (key.sym) {
        case SDLK_TAB:
            move = (key.mod & KMOD_SHIFT) ? M::Previous : M::Next;
            break;
        case SDLK_LEFT:
            move = M::Left;
            break;
        case SDLK_RIGHT:
            move = M::Right;
            break;
        case SDLK_UP:
            move = M::Up;
            break;
        case SDLK_DOWN:
            move = M::Down;
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            if (!focus.shown()) {
                focus.move(M::Next, tree);  // shows where the focus is
            } else {
                screen_.activate(rt_, focus.focused());
            }
            redraw = true;
            return true;
        default:
            return false;
    }
    redraw = focus.move(*move, tree);
    return true;
}

void AccessibleWindow::draw(render::SceneRenderer& renderer) const {
    const render::KeyboardFocus& focus = screen_.focus();
    if (!focus.shown()) return;
    if (const engine::AccessibleNode* n = engine::find_accessible(screen_.reading().tree.root, focus.focused()))
        if (const platform::Object* root = rt_.scene_root())
            render::draw_focus_ring(renderer, screen_.layout(), *root, *n);
}

}  // namespace hosts::desktop
