// Cost of drawing the hidden-object meadow at the window sizes it is shown at: it is made
// once per size, on the frame the field first shows.
#include <benchmark/benchmark.h>

#include "content/scenery/SceneryDrawing.h"

namespace {

void BM_DrawScenery(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    for (auto _ : state) benchmark::DoNotOptimize(content::DrawScenery(w, h));
}
BENCHMARK(BM_DrawScenery)->Args({1280, 736})->Args({736, 1312})->Args({1920, 1088})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
