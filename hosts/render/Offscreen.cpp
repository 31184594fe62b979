#include "hosts/render/Offscreen.h"

#include <SDL.h>
#include <SDL_image.h>
#include <malloc.h>

#include <filesystem>
#include <memory>

#include "hosts/render/SharedDrawing.h"

namespace hosts::render {

namespace {

// Asks for the current runtime at each lookup, so the renderer holds no pointer to one; without a
// runtime an image counts as not found.
std::string find_in_running_scenes(const std::string& name) {
    auto* runtime = engine::Runtime::current();
    return runtime ? runtime->scenes().find_image(name) : std::string();
}

struct Offscreen {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SceneRenderer> scene;
    // The scene the last shot showed, by the runtime's count of scene loads.
    std::uint64_t drawn_scene_loads = 0;

    Offscreen() {
        // Canvases, textures and text masks of every size come and go as the display changes
        // shape and the text size changes. Served from the heap, they leave holes that the
        // process keeps resident; blocks this large are mapped each on its own instead, and given
        // back whole when freed.
        mallopt(M_MMAP_THRESHOLD, 256 << 10);
    }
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
};

// Holds the address apart from the object, so that it can be looked up without constructing an
// Offscreen.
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

std::string screenshot(const std::string& png_path, engine::Runtime& rt, const ScreenLayout& layout,
                       const engine::AccessibleNode* focused) {
    try {
        platform::Object* root = rt.scene_root();
        if (!root) return "no scene is loaded";
        Offscreen& o = offscreen();
        const engine::Display& display = rt.info().display;
        if (!o.fit(display.width, display.height))
            return std::string("cannot make an offscreen canvas: ") + SDL_GetError();
        o.scene->set_pressed(nullptr);
        o.scene->draw_scene(*root, layout.layout(), display.width, display.height);
        draw_ads(*o.scene, layout);
        if (focused) draw_focus_ring(*o.scene, layout, *root, *focused);
        o.scene->finish_frame();
        SDL_RenderPresent(o.renderer);
        // As the window does: once a new scene is drawn, what only the scenes before it drew goes.
        if (rt.scene_loads() != o.drawn_scene_loads) {
            o.scene->release_unused(*root);
            o.drawn_scene_loads = rt.scene_loads();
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

common::DrawingMemory screenshot_memory() {
    const Offscreen* o = made_offscreen();
    if (!o || !o->scene) return {};
    return common::DrawingMemory{std::size_t(o->surface->pitch) * std::size_t(o->surface->h), o->scene->cache_use()};
}

}  // namespace hosts::render
