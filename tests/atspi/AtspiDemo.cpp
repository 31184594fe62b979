// A window with a fixed accessibility tree on the AT-SPI bus, for atspi_test.py: the app's
// screen sits in the window at an offset, a list screen whose "Install" button leads to an
// install screen (and announces a toast), whose "Back" button leads back. The host's loop is
// the desktop host's: it sleeps in SDL_WaitEvent, and an invoked action wakes it through the
// hook's SDL event and runs from engine::MainQueue.
//
// usage: modshelf_atspi_demo [--language en|ar]
// Prints "window X Y W H" once the tree is on the bus, "activate ID" for each action run and
// "live nodes N" at exit (the bridge's node objects still alive once it stopped); "accessibility:
// off" when no screen reader can be served. Ends on SIGTERM or when the window is closed.

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <iostream>
#include <string>

#include "engine/AccessibleTree.h"
#include "engine/MainQueue.h"
#include "hosts/desktop/atspi/AccessibilityHook.h"
#include "hosts/desktop/atspi/AtkNode.h"

namespace {

using engine::AccessibleNode;
using engine::AccessibleRole;

constexpr int screen_w = 360, screen_h = 640;  // the app's screen
constexpr int origin_x = 20, origin_y = 30;    // its place in the window
constexpr std::uint64_t install_id = 5, back_id = 9;

struct Texts {
    const char *title, *heading, *list, *castle, *install, *rate, *knight, *progress, *installing, *back, *toast;
};

const Texts english{"ModShelf",    "Add-ons",  "Add-on list", "Castle pack", "Install",         "Rate us",
                    "Knight skin", "Download", "Installing",  "Back",        "Saved to Gallery"};
const Texts arabic{"ModShelf", "الإضافات",    "قائمة الإضافات", "حزمة القلعة",       "تثبيت", "قيّمنا", "مظهر الفارس",
                   "التنزيل",  "جارٍ التثبيت", "رجوع",           "تم الحفظ في المعرض"};

class Screens {
public:
    Screens(const Texts& texts, bool rtl, std::string language)
        : t_(texts), rtl_(rtl), language_(std::move(language)) {}

    engine::AccessibleTree list() const {
        AccessibleNode list = node(3, AccessibleRole::List, t_.list, {0, 60, 360, 420});
        list.children = {control(4, t_.castle, {10, 70, 340, 80}), control(5, t_.install, {10, 160, 340, 80}),
                         control(11, t_.rate, {10, 250, 165, 60}),
                         node(6, AccessibleRole::Image, t_.knight, {185, 250, 165, 160})};
        list.children[0].focused = true;
        list.children[2].enabled = false;
        list.children[3].selected = true;
        AccessibleNode progress = node(7, AccessibleRole::ProgressBar, t_.progress, {10, 600, 340, 20});
        progress.value = engine::AccessibleValue{0, 100, 0, "0%"};
        return tree({node(2, AccessibleRole::Heading, t_.heading, {10, 10, 340, 40}), list, progress});
    }

    engine::AccessibleTree installing() const {
        AccessibleNode progress = node(7, AccessibleRole::ProgressBar, t_.progress, {10, 300, 340, 20});
        progress.value = engine::AccessibleValue{0, 100, 40, "40%"};
        AccessibleNode back = control(back_id, t_.back, {10, 10, 100, 60});
        back.focused = true;
        return tree({back, node(2, AccessibleRole::Heading, t_.installing, {120, 10, 230, 60}), progress,
                     node(10, AccessibleRole::Text, t_.castle, {10, 100, 340, 40})});
    }

    const Texts& texts() const { return t_; }

private:
    // Bounds as laid out left to right, mirrored for a right-to-left language.
    AccessibleNode node(std::uint64_t id, AccessibleRole role, const char* name, engine::AccessibleBounds b) const {
        AccessibleNode n;
        n.id = id;
        n.role = role;
        n.name = name;
        n.bounds = b;
        if (rtl_) n.bounds.x = screen_w - b.x - b.w;
        return n;
    }
    AccessibleNode control(std::uint64_t id, const char* name, engine::AccessibleBounds b) const {
        AccessibleNode n = node(id, AccessibleRole::Button, name, b);
        n.focusable = n.actionable = true;
        return n;
    }
    engine::AccessibleTree tree(std::vector<AccessibleNode> children) const {
        engine::AccessibleTree t;
        t.language = language_;
        t.root = node(1, AccessibleRole::Window, t_.title, {0, 0, screen_w, screen_h});
        t.root.children = std::move(children);
        return t;
    }

    const Texts& t_;
    bool rtl_;
    std::string language_;
};

}  // namespace

int main(int argc, char** argv) {
    std::string language = "en";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--language") == 0 && i + 1 < argc &&
            (std::strcmp(argv[i + 1], "en") == 0 || std::strcmp(argv[i + 1], "ar") == 0)) {
            language = argv[++i];
        } else {
            std::cerr << "usage: modshelf_atspi_demo [--language en|ar]\n";
            return 2;
        }
    }
    const bool rtl = language == "ar";
    Screens screens(rtl ? arabic : english, rtl, language);

    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::cerr << "modshelf_atspi_demo: no window: " << SDL_GetError() << "\n";
        return 2;
    }
    SDL_Window* window = SDL_CreateWindow("ModShelf", 40, 50, screen_w + 2 * origin_x, screen_h + 2 * origin_y, 0);
    if (!window) {
        std::cerr << "modshelf_atspi_demo: no window: " << SDL_GetError() << "\n";
        SDL_Quit();
        return 2;
    }
    int exit_code = 0;
    {
        hosts::desktop::AccessibilityHook a11y(window);
        a11y.on_activate([&](std::uint64_t id, engine::AccessibleAction) {
            std::cout << "activate " << id << std::endl;
            if (id == install_id) {
                a11y.update(screens.installing());
                a11y.announce({engine::Announcement::Kind::Live, screens.texts().toast});
            } else if (id == back_id) {
                a11y.update(screens.list());
            }
        });
        if (!a11y.start()) {
            std::cout << "accessibility: off" << std::endl;
        } else {
            int pixels_w = 0, pixels_h = 0;
            SDL_GetWindowSizeInPixels(window, &pixels_w, &pixels_h);
            int window_w = 0, window_h = 0;
            SDL_GetWindowSize(window, &window_w, &window_h);
            a11y.set_screen_origin(origin_x * pixels_w / window_w, origin_y * pixels_h / window_h);
            a11y.update(screens.list());
            int x = 0, y = 0;
            SDL_GetWindowPosition(window, &x, &y);
            std::cout << "window " << x << " " << y << " " << window_w << " " << window_h << std::endl;
            bool quit = false;
            while (!quit) {
                SDL_Event e;
                if (!SDL_WaitEvent(&e)) {
                    std::cerr << "modshelf_atspi_demo: " << SDL_GetError() << "\n";
                    exit_code = 1;
                    break;
                }
                do {
                    if (e.type == SDL_QUIT) quit = true;
                    a11y.handle(e);
                } while (SDL_PollEvent(&e));
                engine::MainQueue::instance().drain();
            }
            a11y.stop();
            std::cout << "live nodes " << hosts::desktop::atspi::live_nodes() << std::endl;
        }
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return exit_code;
}
