/*
 * Renders a scene and the simulated ads into one offscreen surface that lasts for the process, and
 * saves it as a PNG. The canvas is built by the first call to screenshot and reused, so its caches
 * carry over between shots; textures are released when the scene changes. Font loading goes
 * through one shared Fonts object, and a FontError raised while drawing becomes the returned
 * message.
 */
#include "hosts/render/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "app/platform/AdSdk.h"
#include "engine/Runtime.h"
#include "hosts/render/AdView.h"

namespace hosts::render {

namespace {

std::string& font_dir() {
    static std::string dir;
    return dir;
}

// One offscreen canvas for the process, so textures and glyphs are reused between shots.
struct Offscreen {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SceneRenderer> scene;
    // The scene the last shot showed: its root and the runtime's count of scene loads.
    const platform::Object* drawn_root = nullptr;
    std::uint64_t drawn_scene_loads = 0;

    // Each step depends on the one before, so a failure leaves `scene` null, which screenshot()
    // tests before drawing.
    Offscreen() {
        // SDL reads this hint when a texture is created, so it has to be set before the renderer
        // makes its first one.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // scaled sprites stay smooth
        surface = SDL_CreateRGBSurfaceWithFormat(0, int(canvas_width), int(canvas_height), 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
        if (renderer)
            scene = std::make_unique<SceneRenderer>(renderer, shared_fonts(), [](const std::string& name) {
                auto* runtime = engine::Runtime::current();
                return runtime ? runtime->scenes().find_image(name) : std::string();
            });
    }
    // Order matters: the scene's textures belong to the renderer, and the software renderer draws
    // into the surface, so each goes before what it relies on.
    ~Offscreen() {
        scene.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

// Lets screenshot_cache_bytes() look at the canvas without creating it; null until offscreen() has
// run once.
Offscreen*& made_offscreen() {
    static Offscreen* made = nullptr;
    return made;
}

Offscreen& offscreen() {
    static Offscreen canvas;
    made_offscreen() = &canvas;
    return canvas;
}

}  // namespace

void draw_simulated_ads(SceneRenderer& renderer) {
    auto* sim = dynamic_cast<adsim::Simulator*>(platform::detail::installed_ad_sdk());
    auto* runtime = engine::Runtime::current();
    if (!sim || !runtime) return;
    AdScreen screen;
    screen.view = sim->view();
    screen.video_length = sim->settings().delays.video;
    screen.display_height = runtime->info().display_height;
    screen.language = runtime->language_code();
    draw_ads(renderer, screen);
}

void set_font_dir(std::string dir) { font_dir() = std::move(dir); }

const Fonts& shared_fonts() {
    static Fonts fonts(font_dir());
    return fonts;
}

std::string screenshot(const platform::Object& scene_root, const std::string& png_path) {
    try {
        Offscreen& offscreen = render::offscreen();
        if (!offscreen.scene) return std::string("cannot make an offscreen canvas: ") + SDL_GetError();
        offscreen.scene->set_pressed(nullptr);
        offscreen.scene->draw_scene(scene_root, offscreen.surface->w, offscreen.surface->h);
        draw_simulated_ads(*offscreen.scene);
        SDL_RenderPresent(offscreen.renderer);
        // As the window does: once a new scene is drawn, what only the scenes before it drew goes.
        const auto* runtime = engine::Runtime::current();
        const std::uint64_t loads = runtime ? runtime->scene_loads() : 0;
        // The root's address alone is not enough, since a newly loaded scene may be allocated
        // where the old one was; the load count tells them apart.
        if (&scene_root != offscreen.drawn_root || loads != offscreen.drawn_scene_loads) {
            offscreen.scene->release_unused(scene_root);
            offscreen.drawn_root = &scene_root;
            offscreen.drawn_scene_loads = loads;
        }
        // A failure to make the folder is not reported here; it shows when the PNG cannot be
        // written into it.
        std::error_code ec;
        if (auto parent = std::filesystem::path(png_path).parent_path(); !parent.empty())
            std::filesystem::create_directories(parent, ec);
        if (IMG_SavePNG(offscreen.surface, png_path.c_str()) != 0)
            return "cannot write '" + png_path + "': " + SDL_GetError();
        std::string problems;
        // Two problems come back as "first; second"; with none the string stays empty, which means
        // success.
        for (const auto& p : offscreen.scene->problems()) problems += (problems.empty() ? "" : "; ") + p;
        return problems;
    } catch (const FontError& e) {
        return e.what();
    }
}

std::size_t screenshot_cache_bytes() {
    const Offscreen* canvas = made_offscreen();
    return canvas && canvas->scene ? canvas->scene->cached_bytes() : 0;
}

}  // namespace hosts::render
