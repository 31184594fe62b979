#pragma once

// A tree of objects laid out for a display of a given size and drawn with a software renderer on
// a surface, for tests of what lands in the pixels.

#include <SDL.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/Layout.h"
#include "hosts/render/SceneRenderer.h"
#include "hosts/render/ScreenLayout.h"
#include "hosts/render/SharedDrawing.h"

namespace test_support {

struct SoftwareCanvas {
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::unique_ptr<hosts::render::SceneRenderer> scene;
    hosts::render::FontMeasure measure{hosts::render::shared_fonts()};
    engine::Layout layout;
    std::uint64_t generation = 0;
    float density = engine::Display{}.density;  // of the display the surface stands for

    SoftwareCanvas(
        int w, int h, std::function<std::string(const std::string&)> images = [](const std::string&) { return ""; },
        const hosts::render::CacheBudgets& budgets = {}) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        scene = std::make_unique<hosts::render::SceneRenderer>(renderer, hosts::render::shared_fonts(),
                                                               std::move(images), budgets);
    }
    ~SoftwareCanvas() {
        scene.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    // Lays the tree out for the whole surface as the display, in that direction, and draws it.
    void draw(const platform::Object& root, bool rtl = false) {
        engine::Display display;
        display.width = surface->w;
        display.height = surface->h;
        display.density = density;
        engine::LayoutInput input;
        input.screen = engine::screen_of(display);
        input.rtl = rtl;
        layout.update(root, 1, ++generation, input, measure);
        scene->draw_scene(root, layout, surface->w, surface->h);
        scene->finish_frame();
        SDL_RenderPresent(renderer);
    }
    // The colour of the pixel that holds a canvas point (reference units, y up).
    std::uint32_t at(float x, float y) const {
        const engine::ScreenShape& s = layout.input().screen;
        return pixel(s.x + int(std::floor(x * layout.scale())),
                     s.y + int(std::floor((layout.canvas_height() - y) * layout.scale())));
    }
    std::uint32_t pixel(int x, int y) const {
        return static_cast<std::uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x] & 0xFFFFFF;
    }
};

}  // namespace test_support
