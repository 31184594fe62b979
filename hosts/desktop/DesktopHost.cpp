#include "hosts/desktop/DesktopHost.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <set>

#include "engine/Hosting.h"
#include "engine/MainQueue.h"
#include "engine/ObjectPath.h"
#include "hosts/common/AppEnvironment.h"
#include "hosts/desktop/AccessibleWindow.h"
#include "hosts/desktop/AdOverlay.h"
#include "hosts/desktop/DisplayCheck.h"
#include "hosts/render/SceneRenderer.h"
#include "hosts/render/ScreenLayout.h"
#include "hosts/render/SharedDrawing.h"

namespace hosts::desktop {

namespace {

using render::SceneRenderer;

constexpr double frame_step = 1.0 / 60.0;  // frames run at most this often
constexpr int drag_threshold = 12;         // output pixels a press moves before it is a drag
constexpr float wheel_step = 120;          // canvas units a notch of the mouse wheel scrolls

platform::Object* find_path(platform::Object* root, const std::string& path) {
    return root ? engine::find_by_path(*root, path) : nullptr;
}

bool in_tree(const platform::Object& root, const platform::Object* o) {
    if (&root == o) return true;
    for (auto& c : root.children())
        if (in_tree(*c, o)) return true;
    return false;
}

struct SdlSession {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~SdlSession() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

class Host {
public:
    Host(const DesktopOptions& options, AppEnvironment& env, SDL_Window* window, SDL_Renderer* renderer)
        : options_(options),
          env_(env),
          rt_(env.runtime()),
          window_(window),
          renderer_(renderer),
          scene_(renderer, render::shared_fonts(),
                 [this](const std::string& name) { return rt_.scenes().find_image(name); }),
          screen_(render::shared_fonts()),
          ads_(env.ad_simulator(), screen_.layout(), screen_.measure()),
          sim_(env.ad_simulator()),
          access_(window, rt_, ads_, screen_) {
        scene_.allow_stand_ins(true);
    }

    int run();

private:
    double real_now() const {
        return double(SDL_GetPerformanceCounter() - start_) / double(SDL_GetPerformanceFrequency());
    }
    void output_size(int& w, int& h) const { SDL_GetRendererOutputSize(renderer_, &w, &h); }
    // Window coordinates (points) to output pixels (high-DPI displays have more of them).
    std::pair<int, int> to_output(int x, int y) const;
    std::pair<int, int> to_window(float px, float py) const;
    void handle(const SDL_Event& e);
    void pointer_down(int x, int y);
    void pointer_move(int x, int y);
    void deliver_drag();
    void pointer_up(int x, int y);
    void wheel(int x, int y, float notches);
    // Lays the scene out on the window as it is now (its size, insets and text size).
    bool lay_out();
    void push_due_taps(double now);
    void push_due_window_events(double now);
    void push_due_resizes(double now);
    void leave_screen();
    void come_back();
    double background_wake() const;
    void draw();
    void report_on_quit();
    double next_wake() const;
    void update_display_size();

    const DesktopOptions& options_;
    AppEnvironment& env_;
    engine::Runtime& rt_;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SceneRenderer scene_;
    render::ScreenLayout screen_;
    AdOverlay ads_;
    const adsim::Simulator* sim_;  // its next report is a deadline too; may be null
    AccessibleWindow access_;      // screen reader and keyboard
    Uint64 start_ = SDL_GetPerformanceCounter();
    double last_frame_ = 0;
    bool quit_ = false;
    bool needs_draw_ = true;
    bool input_ = false;
    int settle_ = 0;  // frames still to run after a visible change (starts after a scene load)
    long drawn_frames_ = 0;
    std::uint64_t drawn_scene_loads_ = 0;  // the scene load the last drawn frame showed
    std::size_t next_tap_ = 0;
    std::vector<InjectedTap> taps_;
    std::vector<std::pair<double, Uint8>> window_events_;  // from --inject-minimise, by time
    std::size_t next_window_event_ = 0;
    std::vector<InjectedResize> resizes_;  // in the order they come
    std::size_t next_resize_ = 0;
    // Real time at which the app left the screen (minimised, hidden, or sent to the background
    // by the system); none while it is in the foreground.
    std::optional<double> away_since_;
    std::set<std::string> reported_;  // image problems already written to standard error

    // The press under way.
    bool pointer_held_ = false;
    bool dragging_ = false;
    int down_x_ = 0, down_y_ = 0, last_x_ = 0, last_y_ = 0;
    int drag_x_ = 0, drag_y_ = 0;
    bool drag_pending_ = false;
    platform::Object* press_root_ = nullptr;
    platform::Object* pressed_ = nullptr;
    platform::Object* drag_target_ = nullptr;
    const platform::Object* scroll_target_ = nullptr;
};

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

void Host::pointer_down(int x, int y) {
    auto [px, py] = to_output(x, y);
    pointer_held_ = true;
    dragging_ = false;
    down_x_ = last_x_ = px;
    down_y_ = last_y_ = py;
    input_ = true;
    access_.pointer_used();
    if (!lay_out()) return;
    auto p = screen_.to_canvas(px, py);
    if (!p) return;
    if (ads_.claims(*p)) {
        ads_.press(*p);
        needs_draw_ = true;
        return;
    }
    rt_.queue_pointer_down();
    press_root_ = rt_.scene_root();
    if (!press_root_) return;
    const engine::Layout& layout = screen_.layout();
    pressed_ = layout.button_at(*press_root_, *p);
    drag_target_ = layout.drag_target_at(*press_root_, *p);
    scroll_target_ = layout.scroll_view_at(*press_root_, *p);
    scene_.set_pressed(pressed_);
    needs_draw_ = true;
}

void Host::pointer_move(int x, int y) {
    if (!pointer_held_) return;
    auto [px, py] = to_output(x, y);
    if (!dragging_ && std::abs(px - down_x_) + std::abs(py - down_y_) < drag_threshold) return;
    if (!dragging_) {
        dragging_ = true;
        if (pressed_) {
            pressed_ = nullptr;
            scene_.set_pressed(nullptr);
            needs_draw_ = true;
        }
    }
    drag_x_ = px;
    drag_y_ = py;
    drag_pending_ = true;
}

// Movement gathered since the last frame reaches the drag handlers as one drag event, as a
// phone delivers one per frame.
void Host::deliver_drag() {
    if (!drag_pending_) return;
    drag_pending_ = false;
    platform::Object* root = rt_.scene_root();
    if (drag_target_ && root == press_root_ && root && in_tree(*root, drag_target_)) {
        int ow = 0, oh = 0;
        output_size(ow, oh);
        rt_.drag(*drag_target_, platform::Vec2{float(drag_x_ - last_x_), float(last_y_ - drag_y_)},
                 platform::Vec2{float(drag_x_), float(oh - drag_y_)});
        input_ = true;
    }
    // A column that scrolls follows the finger: moving it up shows what lies further down.
    if (scroll_target_ && root == press_root_ && root && in_tree(*root, scroll_target_) &&
        screen_.layout().scroll_by(*scroll_target_, float(last_y_ - drag_y_) / screen_.layout().scale()))
        needs_draw_ = true;
    last_x_ = drag_x_;
    last_y_ = drag_y_;
}

void Host::pointer_up(int x, int y) {
    if (!pointer_held_) return;
    pointer_held_ = false;
    auto [px, py] = to_output(x, y);
    lay_out();
    auto p = screen_.to_canvas(px, py);
    input_ = true;
    needs_draw_ = true;
    if (ads_.pressed()) {
        ads_.release(p.value_or(platform::Vec2{-1, -1}));
        return;
    }
    platform::Object* root = rt_.scene_root();
    if (dragging_) {
        deliver_drag();
        rt_.end_drag();
    } else if (pressed_ && p && root && root == press_root_) {
        // A tap: released over the same button it went down on.
        if (screen_.layout().button_at(*root, *p) == pressed_) rt_.tap(*pressed_);
    }
    pressed_ = drag_target_ = nullptr;
    scroll_target_ = nullptr;
    scene_.set_pressed(nullptr);
    dragging_ = false;
}

void Host::wheel(int x, int y, float notches) {
    auto [px, py] = to_output(x, y);
    platform::Object* root = rt_.scene_root();
    if (!root || !lay_out() || render::ad_covers_scene(ads_.view())) return;
    auto p = screen_.to_canvas(px, py);
    if (!p) return;
    if (const platform::Object* view = screen_.layout().scroll_view_at(*root, *p))
        if (screen_.layout().scroll_by(*view, -notches * wheel_step)) needs_draw_ = true;
}

bool Host::lay_out() {
    update_display_size();
    return screen_.update(rt_);
}

void Host::handle(const SDL_Event& e) {
    access_.handle(e);
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) pointer_down(e.button.x, e.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.state & SDL_BUTTON_LMASK) pointer_move(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) pointer_up(e.button.x, e.button.y);
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            wheel(x, y, e.wheel.preciseY);
            break;
        }
        case SDL_KEYDOWN: {
            const SDL_Keycode key = e.key.keysym.sym;
            if (!e.key.repeat && (key == SDLK_ESCAPE || key == SDLK_AC_BACK || key == SDLK_BACKSPACE)) {
                if (!ads_.back()) rt_.queue_key_down(platform::KeyCode::Escape);
                input_ = true;
                needs_draw_ = true;
            } else if (bool redraw = false; access_.key(e.key.keysym, redraw)) {
                input_ = true;
                needs_draw_ = needs_draw_ || redraw;
            }
            break;
        }
        case SDL_APP_WILLENTERBACKGROUND:
            leave_screen();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            come_back();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) leave_screen();
            if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) come_back();
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                needs_draw_ = true;
            break;
        default:
            break;
    }
}

void Host::push_due_taps(double now) {
    while (next_tap_ < taps_.size() && taps_[next_tap_].at <= now) {
        const InjectedTap& tap = taps_[next_tap_++];
        platform::Vec2 point{};
        if (tap.point) {
            point = {tap.point->first, tap.point->second};
        } else {
            platform::Object* o = find_path(rt_.scene_root(), tap.object_path);
            const engine::LayoutBox* box =
                o && o->active_in_hierarchy() && lay_out() ? screen_.layout().box(*o) : nullptr;
            if (!box) {
                std::cerr << "modshelf: --inject-tap: no shown object " << tap.object_path << " at " << now << " s\n";
                continue;
            }
            const engine::CanvasRect r = box->visible();
            point = {r.x + r.w / 2, r.y + r.h / 2};
        }
        lay_out();
        const render::PixelRect at = scene_.to_pixels(engine::CanvasRect{point.x, point.y, 0, 0});
        auto [wx, wy] = to_window(float(at.x), float(at.y));
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.windowID = SDL_GetWindowID(window_);
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = wx;
            e.button.y = wy;
            SDL_PushEvent(&e);
        }
    }
}

void Host::push_due_resizes(double now) {
    while (next_resize_ < resizes_.size() && resizes_[next_resize_].at <= now) {
        const InjectedResize& r = resizes_[next_resize_++];
        SDL_SetWindowSize(window_, r.width, r.height);
    }
}

void Host::push_due_window_events(double now) {
    while (next_window_event_ < window_events_.size() && window_events_[next_window_event_].first <= now) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window_);
        e.window.event = window_events_[next_window_event_++].second;
        SDL_PushEvent(&e);
    }
}

// The app leaves the screen: from now on no frame runs and nothing is drawn, so game time
// stands still and routine waits keep what is left of them.
void Host::leave_screen() {
    if (away_since_) return;
    away_since_ = real_now();
}

// Back on screen: the outside world lived through the time away (the ad simulator's reports and
// the file requests' results wait for the next frame), and the frame clock starts from now, so
// the first frame back does not carry the time away.
void Host::come_back() {
    if (!away_since_) return;
    const double now = real_now();
    env_.spend_in_background(now - *away_since_);
    away_since_.reset();
    last_frame_ = now;
    needs_draw_ = true;
}

// In the background the host sleeps in the event wait until the app comes back; only a quit
// time or an injected window event wakes it earlier.
double Host::background_wake() const {
    double wake = std::numeric_limits<double>::infinity();
    if (next_window_event_ < window_events_.size()) wake = window_events_[next_window_event_].first;
    if (options_.quit_after) wake = std::min(wake, *options_.quit_after);
    return wake;
}

void Host::draw() {
    int w = 0, h = 0;
    output_size(w, h);
    platform::Object* root = rt_.scene_root();
    if (root != press_root_ && !pointer_held_) scene_.set_pressed(nullptr);
    if (root && lay_out()) {
        scene_.draw_scene(*root, screen_.layout(), w, h);
        for (const auto& problem : scene_.problems()) {
            if (reported_.insert(problem).second) std::cerr << "modshelf: " << problem << "\n";
        }
        ads_.draw(scene_, rt_.language_code());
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
    engine::Display& d = rt_.info().display;
    if (d.width == w && d.height == h) return;
    d.width = std::max(1, w);
    d.height = std::max(1, h);
    const engine::ScreenShape screen = engine::screen_of(d);
    d.density = engine::phone_density(screen.width, screen.height);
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

double Host::next_wake() const {
    const double since = last_frame_ + frame_step;
    if (options_.redraw_always || settle_ > 0 || input_ || rt_.has_condition_waits() || ads_.animating() ||
        !engine::MainQueue::instance().empty())
        return since;
    // Idle: sleep until the earliest routine deadline, simulated ad report, injected tap or
    // quit time; with none of them, until input arrives.
    double wake = std::numeric_limits<double>::infinity();
    auto at_game_time = [&](double t) { return last_frame_ + std::max(0.0, t - rt_.time()); };
    if (auto deadline = rt_.next_deadline()) wake = std::min(wake, at_game_time(*deadline));
    if (sim_)
        if (auto due = sim_->next_due()) wake = std::min(wake, at_game_time(*due));
    if (next_tap_ < taps_.size()) wake = std::min(wake, taps_[next_tap_].at);
    if (next_window_event_ < window_events_.size()) wake = std::min(wake, window_events_[next_window_event_].first);
    if (next_resize_ < resizes_.size()) wake = std::min(wake, resizes_[next_resize_].at);
    if (options_.quit_after) wake = std::min(wake, *options_.quit_after);
    return std::max(wake, since);
}

int Host::run() {
    taps_ = options_.taps;
    std::stable_sort(taps_.begin(), taps_.end(), [](auto& a, auto& b) { return a.at < b.at; });
    resizes_ = options_.resizes;
    std::stable_sort(resizes_.begin(), resizes_.end(), [](auto& a, auto& b) { return a.at < b.at; });
    for (const auto& m : options_.minimise) {
        window_events_.emplace_back(m.at, SDL_WINDOWEVENT_MINIMIZED);
        window_events_.emplace_back(m.at + m.seconds, SDL_WINDOWEVENT_RESTORED);
    }
    std::stable_sort(window_events_.begin(), window_events_.end(), [](auto& a, auto& b) { return a.first < b.first; });
    access_.start();
    update_display_size();
    rt_.launch();
    start_ = SDL_GetPerformanceCounter();
    while (!quit_) {
        double now = real_now();
        double wake = away_since_ ? background_wake() : next_wake();
        SDL_Event e;
        // -1 waits for the next event however long it takes.
        int timeout = std::isinf(wake) ? -1 : int(std::ceil(std::min(std::max(0.0, wake - now), 3600.0) * 1000.0));
        if (needs_draw_ && !away_since_) timeout = 0;
        if (SDL_WaitEventTimeout(&e, timeout)) {
            handle(e);
            while (SDL_PollEvent(&e)) handle(e);
        }
        push_due_window_events(real_now());
        push_due_resizes(real_now());
        if (away_since_) {
            if (options_.quit_after && real_now() >= *options_.quit_after) quit_ = true;
            continue;
        }
        deliver_drag();
        now = real_now();
        push_due_taps(now);
        if (rt_.take_visible_change()) {
            needs_draw_ = true;
            settle_ = std::max(settle_, 2);
        }
        if (now >= next_wake() - 0.0005) {
            update_display_size();
            rt_.run_frame(std::max(0.0, now - last_frame_));
            ads_.frame();
            last_frame_ = now;
            input_ = false;
            if (settle_ > 0) --settle_;
            if (rt_.take_visible_change()) {
                needs_draw_ = true;
                settle_ = std::max(settle_, 2);
            }
            if (ads_.take_change()) needs_draw_ = true;
            if (rt_.quit_requested()) quit_ = true;
        }
        if (needs_draw_ || options_.redraw_always) {
            draw();
            SDL_RenderPresent(renderer_);
        }
        if (options_.quit_after && real_now() >= *options_.quit_after) quit_ = true;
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
    hosts::Options common = options.common;
    if (!common.language) common.language = environment_language();
    AppEnvironment env(common, false);
    // A person is at the window: shown ads and the consent form wait for their answer, unless
    // the flags say what the simulated user does.
    if (auto* sim = env.ad_simulator()) {
        bool user_given = false;
        for (const auto& [flag, value] : common.ads_flags) user_given = user_given || flag.rfind("--ads-user", 0) == 0;
        if (!user_given) {
            adsim::Settings s = sim->settings();
            s.user = adsim::UserChoice::Manual;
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
    SDL_SetHint(SDL_HINT_VIDEODRIVER, video.drivers.c_str());
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "modshelf: cannot open a window on " << video.display << " (" << SDL_GetError() << "); "
                  << without_a_window << "\n";
        SDL_Quit();
        return 2;
    }
    SdlSession sdl;

    int w = options.window_width, h = options.window_height;
    if (!w) {
        SDL_Rect usable{0, 0, 1280, 1024};
        SDL_GetDisplayUsableBounds(0, &usable);
        h = std::clamp(int(usable.h * 0.9), 480, 1920);
        w = h * 9 / 16;
    }
    sdl.window = SDL_CreateWindow("ModShelf", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!sdl.window) {
        std::cerr << "modshelf: cannot open a window: " << SDL_GetError() << "\n";
        return 2;
    }
    SDL_SetWindowMinimumSize(sdl.window, 180, 320);
    sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_ACCELERATED);
    if (!sdl.renderer) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl.renderer) {
        std::cerr << "modshelf: cannot draw into the window: " << SDL_GetError() << "\n";
        return 2;
    }
    // At the size window systems draw it, ready to use without decoding.
    if (std::string icon = env.runtime().scenes().find_image("ui/window_icon.bmp"); !icon.empty()) {
        if (SDL_Surface* s = SDL_LoadBMP(icon.c_str())) {
            SDL_SetWindowIcon(sdl.window, s);
            SDL_FreeSurface(s);
        }
    }
    engine::set_link_opener([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0)
            std::cerr << "modshelf: cannot open link " << url << ": " << SDL_GetError() << "\n";
    });
    Host host(options, env, sdl.window, sdl.renderer);
    int code = host.run();
    engine::set_link_opener(nullptr);
    return code;
}

}  // namespace hosts::desktop
