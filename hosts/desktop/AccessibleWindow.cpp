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

AccessibleWindow::AccessibleWindow(SDL_Window* window, engine::Runtime& runtime, AdOverlay& ads,
                                   const render::ScreenLayout& screen)
    : rt_(runtime), ads_(ads), screen_(screen), hook_(window) {
    hook_.on_activate([this](std::uint64_t id) { activate(id); });
}

void AccessibleWindow::refresh() {
    const platform::Object* root = rt_.scene_root();
    if (!root) return;
    read_ = render::read_with_focus(focus_, *root, screen_, rt_.language_code());
    if (!hook_.running()) {
        sent_ = {};  // a bridge that joins later hears the whole tree
        return;
    }
    std::set<std::uint64_t> now;
    std::vector<const engine::AccessibleNode*> shown;
    announced_in(read_.tree.root, now, shown);
    // The bus hears a tree only when it changed: most frames redraw the same screen.
    if (read_.tree != sent_) {
        hook_.update(read_.tree);
        sent_ = read_.tree;
    }
    for (const auto* n : shown)
        if (!announced_.count(n->id) && !n->name.empty()) hook_.announce(n->name);
    announced_ = std::move(now);
}

bool AccessibleWindow::key(const SDL_Keysym& key, bool& redraw) {
    using M = render::KeyboardFocus::Move;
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
            if (!focus_.shown()) {
                focus_.move(M::Next, read_.tree);  // shows where the focus is
            } else {
                activate(focus_.focused());
            }
            redraw = true;
            return true;
        default:
            return false;
    }
    redraw = focus_.move(*move, read_.tree);
    return true;
}

void AccessibleWindow::activate(std::uint64_t id) {
    render::activate(read_, id, rt_, [this](const render::AdControl& control) { ads_.act(control); });
}

void AccessibleWindow::draw(render::SceneRenderer& renderer) const {
    if (!focus_.shown()) return;
    if (const engine::AccessibleNode* n = engine::find_accessible(read_.tree.root, focus_.focused()))
        if (const platform::Object* root = rt_.scene_root()) render::draw_focus_ring(renderer, screen_, *root, *n);
}

}  // namespace hosts::desktop
