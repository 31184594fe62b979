#include "hosts/desktop/DesktopHost.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <set>

#include "engine/ObjectPath.h"
#include "engine/Trace.h"
#include "hosts/common/AppEnvironment.h"
#include "hosts/common/DisplaySize.h"
#include "hosts/desktop/AccessibleWindow.h"
#include "hosts/desktop/AdOverlay.h"
#include "hosts/desktop/PointerRouter.h"
#include "hosts/desktop/SdlWindow.h"
#include "hosts/desktop/TestInjection.h"
#include "hosts/desktop/WakeLoop.h"
#include "hosts/render/SceneRenderer.h"
#include "hosts/render/SharedDrawing.h"
#include "hosts/screen/AppScreen.h"

namespace hosts::desktop {

namespace {

platform::Object* find_path(platform::Object* root, const std::string& path) {
    return root ? engine::find_by_path(*root, path) : nullptr;
}

// The app in the window: SDL's events go to the pointer, the keyboard and the screen reader,
// frames run when the wake loop says, and the screen is drawn when something visible changed.
class Host {
public:
    Host(const DesktopOptions& options, common::AppEnvironment& env, SDL_Window* window, SDL_Renderer* renderer)
        : options_(options),
          rt_(env.runtime()),
          window_(window),
          renderer_(renderer),
          scene_(renderer, render::shared_fonts(),
                 [this](const std::string& name) { return rt_.scenes().find_image(name); }),
          screen_(render::shared_fonts(), env.ad_simulator()),
          ads_(screen_),
          access_(window, rt_, screen_),
          pointer_(rt_, screen_, ads_, scene_, [this] { return lay_out(); }),
          injection_(options, window),
          loop_(options, env, injection_) {
        scene_.allow_stand_ins(true);
        // Share on the desktop shows what would be shared, in the share sheet, and Copy puts it on
        // the clipboard.
        env.set_clipboard([this](const std::string& text) {
            screen_.open_share(text);
            needs_draw_ = true;
        });
        screen_.share().set_copier([](const std::string& text) {
            SDL_SetClipboardText(text.c_str());
            engine::Trace::instance().line("clipboard: " + text);
        });
        // An opener's failure, reported from its waiter thread, ends the wait for events.
        const Uint32 registered = SDL_RegisterEvents(1);
        const Uint32 wake = registered == Uint32(-1) ? Uint32(SDL_USEREVENT) : registered;
        env.set_wake([wake] {
            SDL_Event e{};
            e.type = wake;
            SDL_PushEvent(&e);
        });
    }

    int run();

private:
    void output_size(int& w, int& h) const { SDL_GetRendererOutputSize(renderer_, &w, &h); }
    // Window coordinates (points) to output pixels (high-DPI displays have more of them).
    std::pair<int, int> to_output(int x, int y) const;
    std::pair<int, int> to_window(float px, float py) const;
    int output_height() const;
    void handle(const SDL_Event& e);
    void note_pointer();
    // Lays the scene out on the window as it is now (its size, insets and text size).
    bool lay_out();
    // Where an injected tap goes, in window coordinates.
    std::optional<std::pair<int, int>> locate(const InjectedTap& tap, double now);
    void draw();
    void report_on_quit();
    void update_display_size();

    const DesktopOptions& options_;
    engine::Runtime& rt_;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    render::SceneRenderer scene_;
    screen::AppScreen screen_;
    AdOverlay ads_;
    AccessibleWindow access_;  // screen reader and keyboard
    PointerRouter pointer_;
    TestInjection injection_;
    WakeLoop loop_;
    bool quit_ = false;
    bool needs_draw_ = true;
    long drawn_frames_ = 0;
    std::uint64_t drawn_scene_loads_ = 0;  // the scene load the last drawn frame showed
    std::set<std::string> reported_;       // image problems already written to standard error
};

// Example: a window of 400 x 800 points with an output of 800 x 1600 pixels turns (100, 50) into
// (200, 100). to_window() is the inverse, apart from rounding.
std::pair<int, int> Host::to_output(int x, int y) const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    output_size(ow, oh);
    return {int(std::lround(double(x) * ow / ww)), int(std::lround(double(y) * oh / wh))};
}

std::pair<int, int> Host::to_window(float px, float py) const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    output_size(ow, oh);
    return {int(std::lround(double(px) * ww / ow)), int(std::lround(double(py) * wh / oh))};
}

int Host::output_height() const {
    int w = 0, h = 0;
    output_size(w, h);
    return h;
}

bool Host::lay_out() {
    update_display_size();
    return screen_.lay_out(rt_);
}

void Host::note_pointer() {
    if (pointer_.take_input()) loop_.input();
    if (pointer_.take_redraw()) needs_draw_ = true;
}

void Host::handle(const SDL_Event& e) {
    access_.handle(e);
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                access_.pointer_used();
                auto [px, py] = to_output(e.button.x, e.button.y);
                pointer_.down(px, py);
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.state & SDL_BUTTON_LMASK) {
                auto [px, py] = to_output(e.motion.x, e.motion.y);
                pointer_.move(px, py);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) {
                auto [px, py] = to_output(e.button.x, e.button.y);
                pointer_.up(px, py, output_height());
            }
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            auto [px, py] = to_output(x, y);
            pointer_.wheel(px, py, e.wheel.preciseY);
            break;
        }
        case SDL_KEYDOWN: {
            const SDL_Keycode key = e.key.keysym.sym;
            if (!e.key.repeat && (key == SDLK_ESCAPE || key == SDLK_AC_BACK || key == SDLK_BACKSPACE)) {
                // Back closes the share sheet, as it closes the phone's, and acts on a full-screen ad.
                if (!screen_.back()) rt_.queue_key_down(platform::KeyCode::Escape);
                loop_.input();
                needs_draw_ = true;
            } else if (bool redraw = false; access_.key(e.key.keysym, redraw)) {
                loop_.input();
                needs_draw_ = needs_draw_ || redraw;
            }
            break;
        }
        case SDL_APP_WILLENTERBACKGROUND:
            loop_.leave_screen();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (loop_.come_back()) needs_draw_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
                loop_.leave_screen();
            if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                if (loop_.come_back()) needs_draw_ = true;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                needs_draw_ = true;
            break;
        default:
            break;
    }
    note_pointer();
}

// A tap at a canvas point, or on an object where a finger would tap it: the middle of its visible
// part, the point every host's taps take (AppScreen::tap_target). The click then takes the
// window's own pointer path, so whatever lies there gets it.
std::optional<std::pair<int, int>> Host::locate(const InjectedTap& tap, double now) {
    platform::Vec2 point{};
    if (tap.point) {
        point = {tap.point->first, tap.point->second};
    } else {
        platform::Object* root = rt_.scene_root();
        platform::Object* o = find_path(root, tap.object_path);
        if (!o || !o->active_in_hierarchy() || !lay_out()) {
            std::cerr << "modshelf: --inject-tap: no shown object " << tap.object_path << " at " << now << " s\n";
            return std::nullopt;
        }
        const screen::TapTarget target = screen_.tap_target(*root, *o);
        if (!target.point) {
            std::cerr << "modshelf: --inject-tap: " << tap.object_path << " is " << target.refusal << " at " << now
                      << " s\n";
            return std::nullopt;
        }
        point = *target.point;
    }
    lay_out();
    const render::PixelRect at = scene_.to_pixels(engine::CanvasRect{point.x, point.y, 0, 0});
    return to_window(float(at.x), float(at.y));
}

void Host::draw() {
    int w = 0, h = 0;
    output_size(w, h);
    platform::Object* root = rt_.scene_root();
    if (root != pointer_.press_root() && !pointer_.held()) scene_.set_pressed(nullptr);
    if (root && lay_out()) {
        scene_.draw_scene(*root, screen_.scene_layout(), w, h);
        for (const auto& problem : scene_.problems()) {
            if (reported_.insert(problem).second) std::cerr << "modshelf: " << problem << "\n";
        }
        ads_.draw(scene_);
        access_.refresh();
        access_.draw(scene_);
        scene_.finish_frame();
    }
    // Once a new scene is on screen, what only the scenes before it drew is let go.
    if (root && rt_.scene_loads() != drawn_scene_loads_) {
        scene_.release_unused(*root);
        drawn_scene_loads_ = rt_.scene_loads();
    }
    ++drawn_frames_;
    // A frame at a new size drawn with texts of the old one: the next frame draws them anew.
    needs_draw_ = scene_.stand_ins_drawn();
}

// The window is the phone's display: the app takes its portrait part of it.
void Host::update_display_size() {
    int w = 0, h = 0;
    output_size(w, h);
    common::set_display_size(rt_.info().display, w, h);
}

void Host::report_on_quit() {
    if (!options_.window_shot.empty()) {
        draw();
        int w = 0, h = 0;
        output_size(w, h);
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (shot &&
            SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
            IMG_SavePNG(shot, options_.window_shot.c_str()) == 0)
            std::cout << "window shot: " << options_.window_shot << "\n";
        else
            std::cerr << "modshelf: --window-shot: cannot write " << options_.window_shot << ": " << SDL_GetError()
                      << "\n";
        if (shot) SDL_FreeSurface(shot);
    }
    for (const auto& path : options_.quit_report) {
        platform::Object* o = find_path(rt_.scene_root(), path);
        std::cout << path << ": " << (!o ? "missing" : o->active_in_hierarchy() ? "shown" : "hidden") << "\n";
    }
    if (options_.quit_after || options_.quit_after_frames || !options_.quit_report.empty())
        std::cout << "frames: " << rt_.frame_count() << " run, " << drawn_frames_ << " drawn\n";
}

int Host::run() {
    access_.start();
    update_display_size();
    rt_.launch();
    loop_.start();
    while (!quit_) {
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, loop_.wait_milliseconds(needs_draw_, ads_.animating()))) {
            handle(e);
            while (SDL_PollEvent(&e)) handle(e);
        }
        injection_.push_due_window_events(loop_.now());
        injection_.push_due_resizes(loop_.now());
        if (loop_.away()) {
            if (options_.quit_after && loop_.now() >= *options_.quit_after) quit_ = true;
            continue;
        }
        pointer_.deliver_drag(output_height());
        note_pointer();
        const double now = loop_.now();
        injection_.push_due_taps(now, [this](const InjectedTap& tap, double at) { return locate(tap, at); });
        if (rt_.take_visible_change()) {
            needs_draw_ = true;
            loop_.visible_change();
        }
        if (loop_.frame_due(now, ads_.animating())) {
            update_display_size();
            rt_.run_frame(loop_.frame_length(now));
            screen_.take_ads();
            loop_.frame_ran(now);
            if (rt_.take_visible_change()) {
                needs_draw_ = true;
                loop_.visible_change();
            }
            if (screen_.take_change()) needs_draw_ = true;
            if (rt_.quit_requested()) quit_ = true;
        }
        if (needs_draw_ || options_.redraw_always) {
            draw();
            SDL_RenderPresent(renderer_);
        }
        if (options_.quit_after && loop_.now() >= *options_.quit_after) quit_ = true;
        if (options_.quit_after_frames && drawn_frames_ >= *options_.quit_after_frames) quit_ = true;
    }
    report_on_quit();
    return 0;
}

}  // namespace

int run_desktop(const DesktopOptions& options) {
    const VideoDrivers video =
        choose_video_drivers(std::getenv("SDL_VIDEODRIVER"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
    if (!video.problem.empty()) {
        std::cerr << "modshelf: " << video.problem << "\n";
        return 2;
    }
    hosts::common::Options common = options.common;
    if (!common.language) common.language = environment_language();
    common::AppEnvironment env(common, false);
    // A person is at the window: shown ads and the consent form wait for their answer, unless
    // the flags say what the simulated user does.
    if (auto* sim = env.ad_simulator()) {
        bool user_given = false;
        for (const auto& [flag, value] : common.ads_flags) user_given = user_given || flag.rfind("--ads-user", 0) == 0;
        if (!user_given) {
            services::adsim::Settings s = sim->settings();
            s.user = services::adsim::UserChoice::Manual;
            sim->set_settings(s);
        }
    }
    render::set_font_dir(options.font_dir);
    try {
        render::shared_fonts();
    } catch (const render::FontError& e) {
        std::cerr << "modshelf: " << e.what() << "\n";
        return 2;
    }
    std::optional<SdlWindow> sdl;
    try {
        sdl.emplace(video, options.window_width, options.window_height,
                    env.runtime().scenes().find_image("ui/window_icon.bmp"));
    } catch (const WindowError& e) {
        std::cerr << "modshelf: " << e.what() << "\n";
        return 2;
    }
    Host host(options, env, sdl->window(), sdl->renderer());
    return host.run();
}

}  // namespace hosts::desktop
