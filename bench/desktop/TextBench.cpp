// Costs of label text: laying out (bidi, shaping, wrapping) and rasterising a paragraph in
// each script the app shows.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "hosts/render/Fonts.h"
#include "hosts/render/TextLayout.h"
#include "hosts/render/TextRaster.h"

using namespace hosts::render;

namespace {

// Built on the first call and kept until the program ends, so both benchmarks share one set of
// fonts and no later iteration pays for building it.
const Fonts& fonts() {
    static Fonts f;
    return f;
}

// The position in this array is the benchmark argument: 0 is Latin, 1 Cyrillic, 2 Arabic with one
// Latin word inside it. DenseRange(0, 2) below includes both ends, so a paragraph added here is
// measured only once those bounds are widened too.
const char* const paragraphs[] = {
    "Modern tools for your world: a new pickaxe, a hammer that breaks three blocks at once and a backpack.",
    "\u0421\u043E\u0432\u0440\u0435\u043C\u0435\u043D\u043D\u044B\u0435 "
    "\u0438\u043D\u0441\u0442\u0440\u0443\u043C\u0435\u043D\u0442\u044B "
    "\u0434\u043B\u044F \u0432\u0430\u0448\u0435\u0433\u043E \u043C\u0438\u0440\u0430: \u043D\u043E\u0432\u0430\u044F "
    "\u043A\u0438\u0440\u043A\u0430 \u0438 \u0440\u044E\u043A\u0437\u0430\u043A.",
    "\u0623\u062F\u0648\u0627\u062A \u062D\u062F\u064A\u062B\u0629 \u0644\u0639\u0627\u0644\u0645\u0643: "
    "\u0641\u0623\u0633 "
    "\u062C\u062F\u064A\u062F\u0629 \u0648\u062D\u0642\u064A\u0628\u0629 Minecraft \u0644\u0644\u0638\u0647\u0631.",
};

void layout(benchmark::State& state) {
    const char* text = paragraphs[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(layout_text(fonts(), text, TextStyle{44, false, Align::Natural, 900}));
}
BENCHMARK(layout)->DenseRange(0, 2)->ArgNames({"latin_cyrillic_arabic"});

void rasterise(benchmark::State& state) {
    // The layout is made before the loop, so the timed part is rasterising alone. The raster
    // object also lives across iterations, so whatever it keeps between calls carries over.
    TextLayout l = layout_text(fonts(), paragraphs[state.range(0)], TextStyle{44, false, Align::Natural, 900});
    TextRaster raster;
    for (auto _ : state) benchmark::DoNotOptimize(raster.rasterize(l));
}
BENCHMARK(rasterise)->DenseRange(0, 2)->ArgNames({"latin_cyrillic_arabic"});

}  // namespace
