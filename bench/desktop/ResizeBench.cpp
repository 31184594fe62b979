// What a window resize costs the app: the main list is laid out again for the new size and drawn
// in full, its texts rasterised anew at the new scale (every size is new to the caches), on a
// software renderer the size of a 1440x3200 phone. A frame at 60 Hz has 16 ms.
//   build/release/bench/desktop/resize_bench [--benchmark_* flags]

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <sstream>

#include "hosts/common/AppEnvironment.h"
#include "hosts/common/Options.h"
#include "hosts/headless/Session.h"
#include "hosts/render/ScreenLayout.h"
#include "hosts/render/SharedDrawing.h"

namespace {

struct MainList {
    hosts::AppEnvironment env{hosts::parse_options({"--headless", "--script", "-", "--content", MODSHELF_CONTENT,
                                                    "--assets", MODSHELF_STREAMING}),
                              true};
    MainList() {
        env.runtime().launch();
        std::ostringstream out;
        headless::Session session(env, out, {});
        session.run(headless::parse_session("display 1440 3200 3.5\ninsets 140 56 0 0\nadvance 34\n", "bench"));
    }
};

void ResizeRelayoutAndDraw(benchmark::State& state) {
    static MainList app;
    engine::Runtime& rt = app.env.runtime();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1440, 3200, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    auto scene = std::make_unique<hosts::render::SceneRenderer>(
        renderer, hosts::render::shared_fonts(), [&](const std::string& name) { return rt.scenes().find_image(name); });
    hosts::render::ScreenLayout screen(hosts::render::shared_fonts());
    int step = 0;
    for (auto _ : state) {
        // A new width each time, as a window dragged wider grows.
        engine::Display& d = rt.info().display;
        d.width = 1440 - (step++ % 200);
        d.height = 3200;
        screen.update(rt);
        scene->draw_scene(*rt.scene_root(), screen.layout(), d.width, d.height);
        hosts::render::draw_simulated_ads(*scene, screen);
        SDL_RenderPresent(renderer);
    }
    scene.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(ResizeRelayoutAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace
