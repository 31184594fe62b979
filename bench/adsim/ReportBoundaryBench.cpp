// Cost of the simulator's report boundary: reports produced on the simulator's thread, handed
// to the main thread through the main-thread queue, and delivered to a listener there.

#include <benchmark/benchmark.h>

#include "engine/MainQueue.h"
#include "engine/Trace.h"
#include "platform/AdSdk.h"
#include "services/adsim/Simulator.h"

namespace {

class CountingListener : public platform::InterstitialListener {
public:
    long long reports = 0;
    void on_interstitial_loaded(bool) override { ++reports; }
    void on_interstitial_failed_to_load() override { ++reports; }
    void on_interstitial_show_failed() override { ++reports; }
    void on_interstitial_shown() override { ++reports; }
    void on_interstitial_closed() override { ++reports; }
    void on_interstitial_clicked() override { ++reports; }
    void on_interstitial_expired() override { ++reports; }
};

// Each iteration: `batch` cache requests, one frame that has the report thread post their
// loaded reports, and the drain that delivers them on this (the main) thread.
void BM_ReportsFromTheSimulatorThread(benchmark::State& state) {
    services::adsim::Settings settings;
    settings.delays.load = 0;
    services::adsim::Simulator sim(engine::Trace::instance(), engine::MainQueue::instance().poster(), settings);
    platform::install_ad_sdk(&sim);
    {
        CountingListener listener;
        sim.set_auto_cache(platform::ad_type::interstitial, false);
        sim.set_auto_cache(platform::ad_type::rewarded_video, false);
        sim.start("bench", 135, true);
        sim.set_interstitial_listener(listener);
        const int batch = int(state.range(0));
        double time = 0;
        for (auto _ : state) {
            for (int i = 0; i < batch; ++i) sim.cache(platform::ad_type::interstitial);
            time += 1.0 / 60;
            sim.advance_to(time);
            engine::MainQueue::instance().drain();
        }
        if (listener.reports != (long long)(state.iterations()) * batch)
            state.SkipWithError("reports were lost or duplicated");
        state.SetItemsProcessed(listener.reports);
    }
    platform::install_ad_sdk(nullptr);
}
BENCHMARK(BM_ReportsFromTheSimulatorThread)->Arg(1)->Arg(100)->Arg(10000);

}  // namespace
