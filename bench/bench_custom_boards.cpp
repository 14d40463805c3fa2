// A frame of the boards whose graphics draw themselves (the cube tower, the close-ups)
// while the player thinks and the countdown bar drains, drawn in part (their graphics
// tell their look) or whole (as every frame was while they could not), at 1280 x 720
// and 2560 x 1440 with the software renderer.
#include <benchmark/benchmark.h>

#include "BenchHeadless.h"

#include <algorithm>
#include <vector>

#include "app/GameSetup.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameHelper.h"
#include "game/core/MiniGame.h"
#include "game/modes/IqTestMode.h"

namespace {

using bench::Headless;

// Arguments: the game, the output width (height 9/16 of it), 1 to draw only what changed.
void BM_CustomBoardFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(1));
    Headless h(width, width * 9 / 16);
    app::PrewarmFonts(width / 1280.0f);
    engine::Canvas::SetPartialRedraw(state.range(2) != 0);
    game::GameHelper::showHelp = 0;
    game::IqTestMode::onlyGame = static_cast<int>(state.range(0));
    engine::SceneManager::LoadSceneNow("TestGame");
    for (int i = 0; i < 600; ++i) {
        h.Step();
        auto* mini = engine::FindObjectOfType<game::MiniGame>();
        auto* test = engine::FindObjectOfType<game::IqTestMode>();
        if (mini && mini->AcceptsInput() && test && !test->loadingLayer->activeInHierarchy()) break;
    }
    for (int i = 0; i < 30; ++i) h.Step();  // the board settles
    for (auto _ : state) benchmark::DoNotOptimize(h.TimedStep());
    game::IqTestMode::onlyGame = -1;
    engine::Canvas::SetPartialRedraw(true);
}
BENCHMARK(BM_CustomBoardFrame)
    ->ArgNames({"game", "width", "partial"})
    ->ArgsProduct({{7, 11}, {1280, 2560}, {1, 0}})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
