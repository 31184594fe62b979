#include "hosts/render/Offscreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/Announcer.h"
#include "engine/Runtime.h"
#include "engine/Trace.h"
#include "hosts/render/AccessibleScreen.h"
#include "hosts/render/SharedDrawing.h"

namespace hosts::render {

namespace {

std::string find_in_running_scenes(const std::string& name) {
    auto* runtime = engine::Runtime::current();
    return runtime ? runtime->scenes().find_image(name) : std::string();
}

struct Offscreen {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SceneRenderer> scene;
    ScreenLayout layout{shared_fonts()};
    engine::KeyboardFocus focus;
    engine::Announcer announcer;
    std::vector<engine::Announcement> heard;  // what a listener heard so far
    std::optional<SimulatorAds> ads;
    // What the last reading followed: when none of it changed, a frame need not read again.
    struct Seen {
        const platform::Object* root = nullptr;
        std::uint64_t scene_loads = 0, visible_changes = 0;
        engine::Display display;
        std::string language;
        std::uint64_t focused = 0;
        bool focus_shown = false, share_open = false;
        int full_screen = 0, video_seconds = 0, banner = 0, banner_y = 0;
        bool banner_view = false, form = false;
        friend bool operator==(const Seen&, const Seen&) = default;
    };
    std::optional<Seen> seen;
    Seen now(engine::Runtime& rt) const {
        Seen s{rt.scene_root(),    rt.scene_loads(), rt.visible_changes(), rt.info().display,
               rt.language_code(), focus.focused(),  focus.shown(),        layout.share().is_open()};
        if (const AdSource* a = layout.ad_source()) {
            const services::adsim::View v = a->view();
            s.full_screen = int(v.full_screen);
            s.video_seconds = int(std::ceil(v.video_remaining));
            s.banner = v.banner;
            s.banner_y = v.banner_view_y;
            s.banner_view = v.banner_view;
            s.form = v.form;
        }
        return s;
    }
    // The scene the last shot showed, by the runtime's count of scene loads.
    std::uint64_t drawn_scene_loads = 0;

    ~Offscreen() { release(); }
    void release() {
        scene.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        renderer = nullptr;
        surface = nullptr;
    }
    // A canvas the size of the display; made again when the display changes size.
    bool fit(int w, int h) {
        if (surface && surface->w == w && surface->h == h) return true;
        release();
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // scaled sprites stay smooth
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
        if (renderer) scene = std::make_unique<SceneRenderer>(renderer, shared_fonts(), find_in_running_scenes);
        return scene != nullptr;
    }
    // The running screen laid out and read, the focus following it; null when no scene is loaded.
    engine::Runtime* current(AccessibleScreen& read) {
        engine::Runtime* rt = engine::Runtime::current();
        if (!rt || !layout.update(*rt)) return nullptr;
        read = read_with_focus(focus, *rt->scene_root(), layout, rt->language_code());
        for (auto& a : announcer.follow(read.tree)) heard.push_back(std::move(a));
        return rt;
    }
};

Offscreen*& made_offscreen() {
    static Offscreen* made = nullptr;
    return made;
}

Offscreen& offscreen() {
    static Offscreen o;
    made_offscreen() = &o;
    return o;
}

}  // namespace

void set_ad_simulator(services::adsim::Simulator* simulator) {
    Offscreen& o = offscreen();
    o.layout.set_ads(nullptr);
    o.ads.reset();
    if (simulator) o.layout.set_ads(&o.ads.emplace(*simulator));
}

std::string screenshot(const std::string& png_path) {
    try {
        Offscreen& o = offscreen();
        AccessibleScreen read;
        engine::Runtime* rt = o.current(read);
        if (!rt) return "no scene is loaded";
        const engine::Display& display = rt->info().display;
        if (!o.fit(display.width, display.height))
            return std::string("cannot make an offscreen canvas: ") + SDL_GetError();
        o.scene->set_pressed(nullptr);
        o.scene->draw_scene(*rt->scene_root(), o.layout.layout(), display.width, display.height);
        draw_ads(*o.scene, o.layout);
        if (o.focus.shown())
            if (const auto* n = engine::find_accessible(read.tree.root, o.focus.focused()))
                o.scene->focus_ring(n->bounds);
        SDL_RenderPresent(o.renderer);
        // As the window does: once a new scene is drawn, what only the scenes before it drew goes.
        if (rt->scene_loads() != o.drawn_scene_loads) {
            o.scene->release_unused(*rt->scene_root());
            o.drawn_scene_loads = rt->scene_loads();
        }
        std::error_code ec;
        if (auto parent = std::filesystem::path(png_path).parent_path(); !parent.empty())
            std::filesystem::create_directories(parent, ec);
        if (IMG_SavePNG(o.surface, png_path.c_str()) != 0) return "cannot write '" + png_path + "': " + SDL_GetError();
        std::string problems;
        for (const auto& p : o.scene->problems()) problems += (problems.empty() ? "" : "; ") + p;
        return problems;
    } catch (const FontError& e) {
        return e.what();
    }
}

std::size_t screenshot_cache_bytes() {
    const Offscreen* o = made_offscreen();
    return o && o->scene ? o->scene->cached_bytes() : 0;
}

std::optional<engine::AccessibleBounds> focus_ring_bounds() {
    Offscreen& o = offscreen();
    AccessibleScreen read;
    if (!o.current(read) || !o.focus.shown()) return std::nullopt;
    if (const auto* n = engine::find_accessible(read.tree.root, o.focus.focused())) return n->bounds;
    return std::nullopt;
}

engine::AccessibleTree accessibility() {
    AccessibleScreen read;
    if (!offscreen().current(read)) return {};
    return read.tree;
}

// A frame that changed nothing a reader sees (most frames of a wait) is not read again.
void follow() {
    Offscreen& o = offscreen();
    engine::Runtime* rt = engine::Runtime::current();
    if (!rt || (o.seen && *o.seen == o.now(*rt))) return;
    AccessibleScreen read;
    o.current(read);
    o.seen = o.now(*rt);
}

std::vector<engine::Announcement> announcements() { return offscreen().heard; }

void pointer_used() { offscreen().focus.hide(); }

void open_share(const std::string& text) {
    ShareSheet& share = offscreen().layout.share();
    share.set_copier([](const std::string& copied) { engine::Trace::instance().line("clipboard: " + copied); });
    share.open(text);
    offscreen().seen.reset();
}

bool back() {
    Offscreen& o = offscreen();
    o.seen.reset();  // the screen it acts on changes at the next reading
    if (o.layout.share().is_open()) {
        o.layout.share().act(ShareSheet::Control::Close);
        return true;
    }
    AdSource* ads = o.layout.ad_source();
    return ads && o.layout.ads().back(*ads);
}

std::string key(const std::string& name) {
    Offscreen& o = offscreen();
    AccessibleScreen read;
    engine::Runtime* rt = o.current(read);
    if (!rt) return "no scene is loaded";
    const std::pair<const char*, Key> keys[] = {
        {"tab", Key::Next},  {"shift-tab", Key::Previous}, {"left", Key::Left},      {"right", Key::Right},
        {"up", Key::Up},     {"down", Key::Down},          {"page-up", Key::PageUp}, {"page-down", Key::PageDown},
        {"enter", Key::Use}, {"space", Key::Use}};
    for (const auto& [key_name, key] : keys)
        if (name == key_name) {
            press_key(key, o.focus, read, *rt, o.layout, [&o](const AdControl& control) {
                if (AdSource* ads = o.layout.ad_source()) ads->act(control);
            });
            return "";
        }
    return "key expects back, tab, shift-tab, left, right, up, down, page-up, page-down, enter or space";
}

}  // namespace hosts::render
