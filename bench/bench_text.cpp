// Cost of turning a typical label into pixels, per script: the whole path a Text widget
// takes when its text changes (analysis, bidi, font runs, shaping, rendering), and the
// measuring that best fit repeats. Fonts are opened before timing starts.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "engine/render/FontLibrary.h"
#include "engine/render/TextShaper.h"

namespace {

// About forty characters each, as on a menu button or a result line.
const char* const kLabels[] = {
    "Find the picture that completes the row!",
    "اختر الصورة التي تكمل الصف بشكل صحيح: 12",
    "列を完成させる絵を選んでください。正解は一つだけです。",
    "पंक्ति को पूरा करने वाली तस्वीर चुनें: 12 अंक",
};
const char* const kNames[] = {"English", "Arabic", "Japanese", "Hindi"};

engine::TextStyle Style() {
    engine::TextStyle style;
    style.pixelSize = 24;
    return style;
}

void Warm(int index) {
    SDL_FreeSurface(engine::RenderText(kLabels[index], Style(), 1000));
}

void BM_RenderLabel(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    engine::FontLibrary::Instance().SetLanguage(index == 2 ? "ja" : "en", false);
    Warm(index);
    for (auto _ : state) {
        SDL_Surface* surface = engine::RenderText(kLabels[index], Style(), 1000);
        benchmark::DoNotOptimize(surface);
        SDL_FreeSurface(surface);
    }
    state.SetLabel(kNames[index]);
}
BENCHMARK(BM_RenderLabel)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The same label wrapped into a box a third as wide: segment measuring and line breaking.
void BM_RenderWrapped(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    engine::FontLibrary::Instance().SetLanguage(index == 2 ? "ja" : "en", false);
    Warm(index);
    for (auto _ : state) {
        SDL_Surface* surface = engine::RenderText(kLabels[index], Style(), 180);
        benchmark::DoNotOptimize(surface);
        SDL_FreeSurface(surface);
    }
    state.SetLabel(kNames[index]);
}
BENCHMARK(BM_RenderWrapped)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_MeasureLabel(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    engine::FontLibrary::Instance().SetLanguage(index == 2 ? "ja" : "en", false);
    Warm(index);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::MeasureText(kLabels[index], Style(), 1000));
    }
    state.SetLabel(kNames[index]);
}
BENCHMARK(BM_MeasureLabel)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// Best fit in a 200 x 80 box between 12 and 44 px, fonts of every probed size already open
// (the steady state of a screen that re-lays its labels out).
void BM_BestFitLabel(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    engine::FontLibrary::Instance().SetLanguage(index == 2 ? "ja" : "en", false);
    benchmark::DoNotOptimize(engine::BestFitSize(kLabels[index], Style(), 200, 80, 12, 44));
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::BestFitSize(kLabels[index], Style(), 200, 80, 12, 44));
    }
    state.SetLabel(kNames[index]);
}
BENCHMARK(BM_BestFitLabel)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
