// What a window resize costs the app: the main list is laid out again for the new size and drawn
// in full, its texts rasterised anew at the new scale (every size is new to the caches), on a
// software renderer the size of a 1440x3200 phone; beside it, the same frame drawn again at an
// unchanged size (what the renderer's pixels cost alone) and the layout alone. A frame at 60 Hz
// has 16 ms.
//   build/release/bench/desktop/resize_bench [--benchmark_* flags]

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "hosts/common/AppEnvironment.h"
#include "hosts/common/Options.h"
#include "hosts/headless/Session.h"
#include "hosts/render/ScreenLayout.h"
#include "hosts/render/SharedDrawing.h"

namespace {

struct MainList {
    hosts::common::AppEnvironment env{hosts::common::parse_options({"--headless", "--script", "-", "--content",
                                                                    MODSHELF_CONTENT, "--assets", MODSHELF_STREAMING}),
                                      true};
    MainList() {
        env.runtime().launch();
        std::ostringstream out;
        hosts::headless::Session session(env, out, {});
        session.run(hosts::headless::parse_session("display 1440 3200 3.5\ninsets 140 56 0 0\nadvance 34\n", "bench"));
    }
};

MainList& main_list() {
    static MainList app;
    return app;
}

// Draws the main list `state`'s times, on a display of the width `width(step)` gives.
template <class Width>
void draw_main_list(benchmark::State& state, Width width) {
    engine::Runtime& rt = main_list().env.runtime();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1440, 3200, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    auto scene = std::make_unique<hosts::render::SceneRenderer>(
        renderer, hosts::render::shared_fonts(), [&](const std::string& name) { return rt.scenes().find_image(name); });
    hosts::render::ScreenLayout screen(hosts::render::shared_fonts());
    hosts::render::SimulatorAds ads(*main_list().env.ad_simulator());
    screen.set_ads(&ads);
    int step = 0;
    for (auto _ : state) {
        engine::Display& d = rt.info().display;
        d.width = width(step++);
        d.height = 3200;
        screen.update(rt);
        scene->draw_scene(*rt.scene_root(), screen.layout(), d.width, d.height);
        hosts::render::draw_ads(*scene, screen);
        SDL_RenderPresent(renderer);
    }
    scene.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// A new width each time, as a window dragged wider grows.
void ResizeRelayoutAndDraw(benchmark::State& state) {
    draw_main_list(state, [](int step) { return 1440 - step % 200; });
}
BENCHMARK(ResizeRelayoutAndDraw)->Unit(benchmark::kMillisecond);

void RedrawUnchanged(benchmark::State& state) {
    draw_main_list(state, [](int) { return 1440; });
}
BENCHMARK(RedrawUnchanged)->Unit(benchmark::kMillisecond);

// The layout alone at a new width each time: every text measured anew.
void ResizeRelayoutOnly(benchmark::State& state) {
    engine::Runtime& rt = main_list().env.runtime();
    hosts::render::ScreenLayout screen(hosts::render::shared_fonts());
    hosts::render::SimulatorAds ads(*main_list().env.ad_simulator());
    screen.set_ads(&ads);
    int step = 0;
    for (auto _ : state) {
        engine::Display& d = rt.info().display;
        d.width = 1440 - step++ % 200;
        d.height = 3200;
        screen.update(rt);
    }
}
BENCHMARK(ResizeRelayoutOnly)->Unit(benchmark::kMillisecond);

}  // namespace
