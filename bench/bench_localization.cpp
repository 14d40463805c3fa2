// Building the table for one language from the shipped file, and looking texts up.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "game/core/LocalizationText.h"

namespace {

using game::LocalizationText;

// The benchmarks share the static state of LocalizationText and the asset root, so each one sets
// the root, resets the table and picks a language, in that order, before its timed loop. A run
// therefore does not depend on which benchmark came before it.
void UseShippedAssets() {
#ifdef COGNIFLUX_SOURCE_ASSETS
    engine::Resources::SetAssetRoot(COGNIFLUX_SOURCE_ASSETS);
#else
    engine::Resources::SetAssetRoot("assets");
#endif
}

void BM_CreateContent(benchmark::State& state) {
    UseShippedAssets();
    LocalizationText::ResetForTests();
    LocalizationText::SetLanguage("ES");
    // An empty table here means nothing was loaded, and the loop would then time a build without
    // content.
    if (LocalizationText::Content().empty()) {
        state.SkipWithError("assets/Localization.xml did not load");
        return;
    }
    for (auto _ : state) {
        LocalizationText::CreateContent();
        benchmark::DoNotOptimize(LocalizationText::Content().size());
    }
}
BENCHMARK(BM_CreateContent)->Unit(benchmark::kMicrosecond);

void BM_GetTextHit(benchmark::State& state) {
    UseShippedAssets();
    LocalizationText::ResetForTests();
    LocalizationText::SetLanguage("FR");
    // A missing text comes back as the key followed by this suffix, so equality means the loop
    // would measure the miss path instead of a hit.
    if (LocalizationText::GetText("menu_diff") == "menu_diff[FR] No Text defined") {
        state.SkipWithError("menu_diff has no French text");
        return;
    }
    for (auto _ : state) {
        const std::string& text = LocalizationText::GetText("menu_diff");
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_GetTextHit);

void BM_GetTextMissingKey(benchmark::State& state) {
    UseShippedAssets();
    LocalizationText::ResetForTests();
    LocalizationText::SetLanguage("FR");
    for (auto _ : state) {
        const std::string& text = LocalizationText::GetText("no_such_key");
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_GetTextMissingKey);

}  // namespace

BENCHMARK_MAIN();
