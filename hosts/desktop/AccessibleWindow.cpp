/*
 * Links the app's screen to a screen reader and the keyboard. The tree and the focus live in the
 * AppScreen; this class passes them to the accessibility hook, turns SDL keys into the screen's
 * own, and draws the ring. A reader's actions come back through the hook to the same screen.
 */
#include "hosts/desktop/AccessibleWindow.h"

#include <optional>

#include "hosts/render/SharedDrawing.h"

namespace hosts::desktop {

AccessibleWindow::AccessibleWindow(SDL_Window* window, engine::Runtime& runtime, screen::AppScreen& screen)
    : rt_(runtime), screen_(screen), hook_(window) {
    // The callback holds this, so the object must stay where it is while the hook can call it.
    hook_.on_activate([this](std::uint64_t id, engine::AccessibleAction action) { screen_.act_on(rt_, id, action); });
}

void AccessibleWindow::refresh() {
    if (!rt_.scene_root()) return;
    // Reading comes first: it renews what reading() gives and returns what is to be said.
    const std::vector<engine::Announcement> said = screen_.read(rt_);
    const render::AccessibleScreen& read = screen_.reading();
    if (!hook_.running()) {
        sent_ = {};  // a bridge that joins later hears the whole tree
        return;
    }
    // The bus hears a tree only when it changed: most frames redraw the same screen.
    if (read.tree != sent_) {
        hook_.update(read.tree, said);
        sent_ = read.tree;
    } else {
        // Something may be said while the tree stays the same, so announcements go out without it.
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
    // True is returned even when nothing changed; redraw is written only for keys handled here.
    redraw = screen_.press_key(rt_, *k);
    return true;
}

void AccessibleWindow::draw(render::SceneRenderer& renderer) const {
    const engine::KeyboardFocus& focus = screen_.focus();
    if (!focus.shown()) return;
    if (const engine::AccessibleNode* n = engine::find_accessible(screen_.reading().tree.root, focus.focused()))
        if (const platform::Object* root = rt_.scene_root())
            render::draw_focus_ring(renderer, screen_.layout(), *root, *n);
}

}  // namespace hosts::desktop
