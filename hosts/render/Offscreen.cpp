#include "hosts/render/Offscreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/Runtime.h"
#include "hosts/render/AccessibleScreen.h"
#include "hosts/render/KeyboardFocus.h"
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
    KeyboardFocus focus;
    std::optional<SimulatorAds> ads;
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
                draw_focus_ring(*o.scene, o.layout, *rt->scene_root(), *n);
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

std::optional<FocusRing> focus_ring() {
    Offscreen& o = offscreen();
    AccessibleScreen read;
    engine::Runtime* rt = o.current(read);
    if (!rt || !o.focus.shown()) return std::nullopt;
    if (const auto* n = engine::find_accessible(read.tree.root, o.focus.focused()))
        return focus_ring_of(o.layout, *rt->scene_root(), *n);
    return std::nullopt;
}

engine::AccessibleTree accessibility() {
    AccessibleScreen read;
    if (!offscreen().current(read)) return {};
    return read.tree;
}

std::string key(const std::string& name) {
    Offscreen& o = offscreen();
    AccessibleScreen read;
    engine::Runtime* rt = o.current(read);
    if (!rt) return "no scene is loaded";
    using M = KeyboardFocus::Move;
    const std::pair<const char*, M> moves[] = {{"tab", M::Next},  {"shift-tab", M::Previous},
                                               {"left", M::Left}, {"right", M::Right},
                                               {"up", M::Up},     {"down", M::Down}};
    for (const auto& [key_name, move] : moves)
        if (name == key_name) {
            o.focus.move(move, read.tree);
            return "";
        }
    if (name != "enter" && name != "space")
        return "key expects back, tab, shift-tab, left, right, up, down, enter or space";
    if (!o.focus.shown()) {
        o.focus.move(M::Next, read.tree);  // shows where the focus is
        return "";
    }
    activate(read, o.focus.focused(), *rt, [&o](const AdControl& control) {
        if (AdSource* ads = o.layout.ad_source()) ads->act(control);
    });
    return "";
}

}  // namespace hosts::render
