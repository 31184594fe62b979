#include "hosts/desktop/AccessibleWindow.h"

#include <optional>

namespace hosts::desktop {

AccessibleWindow::AccessibleWindow(SDL_Window* window, engine::Runtime& runtime, AdOverlay& ads,
                                   render::ScreenLayout& screen)
    : rt_(runtime), ads_(ads), screen_(screen), hook_(window) {
    hook_.on_activate([this](std::uint64_t id, engine::AccessibleAction action) { act(id, action); });
}

void AccessibleWindow::refresh() {
    const platform::Object* root = rt_.scene_root();
    if (!root) return;
    read_ = render::read_with_focus(focus_, *root, screen_, rt_.language_code());
    const std::vector<engine::Announcement> said = announcer_.follow(read_.tree);
    if (!hook_.running()) {
        sent_ = {};  // a bridge that joins later hears the whole tree
        return;
    }
    // The bus hears a tree only when it changed: most frames redraw the same screen.
    if (read_.tree != sent_) {
        hook_.update(read_.tree, said);
        sent_ = read_.tree;
    } else {
        for (const auto& a : said) hook_.announce(a);
    }
}

bool AccessibleWindow::key(const SDL_Keysym& key, bool& redraw) {
    using K = render::Key;
    std::optional<K> k;
    switch (key.sym) {
        case SDLK_TAB:
            k = (key.mod & KMOD_SHIFT) ? K::Previous : K::Next;
            break;
        case SDLK_LEFT:
            k = K::Left;
            break;
        case SDLK_RIGHT:
            k = K::Right;
            break;
        case SDLK_UP:
            k = K::Up;
            break;
        case SDLK_DOWN:
            k = K::Down;
            break;
        case SDLK_PAGEUP:
            k = K::PageUp;
            break;
        case SDLK_PAGEDOWN:
            k = K::PageDown;
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            k = K::Use;
            break;
        default:
            return false;
    }
    redraw = render::press_key(*k, focus_, read_, rt_, screen_, [this](const render::AdControl& c) { use_ad(c); });
    return true;
}

void AccessibleWindow::act(std::uint64_t id, engine::AccessibleAction action) {
    focus_.take(id, read_.tree);
    switch (action) {
        case engine::AccessibleAction::Activate:
            render::activate(read_, id, rt_, [this](const render::AdControl& c) { use_ad(c); });
            break;
        case engine::AccessibleAction::ScrollForward:
        case engine::AccessibleAction::ScrollBack:
            render::scroll(read_, id, action == engine::AccessibleAction::ScrollForward ? 1 : -1, rt_, screen_);
            break;
    }
}

void AccessibleWindow::draw(render::SceneRenderer& renderer) const {
    if (!focus_.shown()) return;
    if (const engine::AccessibleNode* n = engine::find_accessible(read_.tree.root, focus_.focused()))
        renderer.focus_ring(n->bounds);
}

}  // namespace hosts::desktop
