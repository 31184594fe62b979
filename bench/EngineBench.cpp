// Cost of one frame with many routines waiting, by kind of wait.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/Runtime.h"
#include "platform/Registry.h"
#include "platform/Routine.h"

namespace {

// Does nothing, so it adds no work of its own to a frame. The registered name must match the
// "Idle" in the fixture's scene file.
struct Idle : platform::Script {};
const platform::Registration<Idle> registration("Idle", [](auto&) {});

// Writes a one-scene library into the temporary directory and launches it. Each stream is a
// temporary that closes at the end of its statement, so both files are complete before
// SceneLibrary gets the directory.
struct Fixture {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "modshelf-bench";
    std::unique_ptr<engine::Runtime> rt;
    Fixture() {
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "index.json") << R"({"scenes": ["s.json"]})";
        std::ofstream(dir / "s.json") << R"({"root": {"name": "S", "scripts": [{"class": "Idle"}]}})";
        rt = std::make_unique<engine::Runtime>(engine::AppInfo{}, engine::SceneLibrary(dir.string(), {}));
        rt->launch();
    }
};

// At 1/60 s a frame, this wait would take 6e10 frames to end, so no sleeper wakes during a run.
platform::Routine sleeper() { co_await platform::wait_seconds{1e9}; }
platform::Routine waiter(const bool* flag) {
    co_await platform::wait_until{[flag] { return *flag; }};
}

void BM_FrameWithSleepingRoutines(benchmark::State& state) {
    Fixture f;
    for (int i = 0; i < state.range(0); ++i) platform::start_routine(*f.rt->scene_root(), sleeper());
    for (auto _ : state) f.rt->run_frame(1.0 / 60);
    state.SetLabel(std::to_string(state.range(0)) + " sleepers");
}
// The run with 0 sleepers gives the cost of an empty frame.
BENCHMARK(BM_FrameWithSleepingRoutines)->Arg(0)->Arg(100)->Arg(10000)->Arg(100000);

// One routine that wakes every frame: the cost of one resume (minus an empty frame's).
platform::Routine ticker() {
    // The endless loop keeps the routine alive for every timed frame.
    for (;;) co_await platform::wait_seconds{0};
}

void BM_FrameResumingOneRoutine(benchmark::State& state) {
    Fixture f;
    platform::start_routine(*f.rt->scene_root(), ticker());
    for (auto _ : state) f.rt->run_frame(1.0 / 60);
}
BENCHMARK(BM_FrameResumingOneRoutine);

void BM_FrameWithConditionWaits(benchmark::State& state) {
    Fixture f;
    // Static because the waiters hold its address and `f`, declared earlier, is destroyed after
    // any plain local.
    static const bool never = false;
    for (int i = 0; i < state.range(0); ++i) platform::start_routine(*f.rt->scene_root(), waiter(&never));
    for (auto _ : state) f.rt->run_frame(1.0 / 60);
    state.SetLabel(std::to_string(state.range(0)) + " condition waits");
}
BENCHMARK(BM_FrameWithConditionWaits)->Arg(100)->Arg(10000);

// Building the shipped main scene: file reading, template expansion and validation.
void BM_BuildMainScene(benchmark::State& state) {
    // Made once outside the timed loop, so only build(2) is measured.
    engine::SceneLibrary library(MODSHELF_ASSETS "/scenes", {MODSHELF_ASSETS "/images"});
    for (auto _ : state) benchmark::DoNotOptimize(library.build(2));
}
BENCHMARK(BM_BuildMainScene)->Unit(benchmark::kMillisecond);

}  // namespace
