#include "hosts/render/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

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

std::string find_in_running_scenes(const std::string& name) {
    auto* runtime = engine::Runtime::current();
    return runtime ? runtime->scenes().find_image(name) : std::string();
}

// One offscreen canvas for the process, so textures and glyphs are reused between shots; made
// again when the display changes size.
struct Offscreen {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SceneRenderer> scene;
    ScreenLayout layout{shared_fonts()};

    ~Offscreen() { release(); }
    void release() {
        scene.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        renderer = nullptr;
        surface = nullptr;
    }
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

}  // namespace

AdScreen simulated_ad_screen(const ScreenLayout& layout) {
    AdScreen screen;
    auto* sim = dynamic_cast<adsim::Simulator*>(platform::detail::installed_ad_sdk());
    auto* runtime = engine::Runtime::current();
    if (!sim || !runtime) return screen;
    screen.view = sim->view();
    screen.video_length = sim->settings().delays.video;
    screen.language = runtime->language_code();
    screen.layout = &layout.layout();
    screen.measure = &layout.measure();
    return screen;
}

void draw_simulated_ads(SceneRenderer& renderer, const ScreenLayout& layout) {
    if (!dynamic_cast<adsim::Simulator*>(platform::detail::installed_ad_sdk())) return;
    draw_ads(renderer, simulated_ad_screen(layout));
}

void set_font_dir(std::string dir) { font_dir() = std::move(dir); }

const Fonts& shared_fonts() {
    static Fonts fonts(font_dir());
    return fonts;
}

std::string screenshot(const std::string& png_path) {
    try {
        static Offscreen offscreen;
        engine::Runtime* runtime = engine::Runtime::current();
        if (!runtime || !offscreen.layout.update(*runtime)) return "no scene is loaded";
        const engine::Display& display = runtime->info().display;
        if (!offscreen.fit(display.width, display.height))
            return std::string("cannot make an offscreen canvas: ") + SDL_GetError();
        offscreen.scene->set_pressed(nullptr);
        offscreen.scene->draw_scene(*runtime->scene_root(), offscreen.layout.layout(), display.width, display.height);
        draw_simulated_ads(*offscreen.scene, offscreen.layout);
        SDL_RenderPresent(offscreen.renderer);
        std::error_code ec;
        if (auto parent = std::filesystem::path(png_path).parent_path(); !parent.empty())
            std::filesystem::create_directories(parent, ec);
        if (IMG_SavePNG(offscreen.surface, png_path.c_str()) != 0)
            return "cannot write '" + png_path + "': " + SDL_GetError();
        std::string problems;
        for (const auto& p : offscreen.scene->problems()) problems += (problems.empty() ? "" : "; ") + p;
        return problems;
    } catch (const FontError& e) {
        return e.what();
    }
}

}  // namespace hosts::render
