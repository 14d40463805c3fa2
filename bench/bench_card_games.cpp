// The picture-card games, each alone in an IQ test at the hardest level, headless with
// the software renderer at 1280 x 720: the longest frame while the first board is built,
// the frame that refills it for the second repetition, and the median frame while it
// plays. Also the cost of drawing one pool picture from the emoji font.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include "BenchHeadless.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "content/pictures/EmojiPicture.h"
#include "content/pictures/PicturePool.h"
#include "content/pictures/PictureTable.h"
#include "engine/core/Redraw.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/FrameLoop.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameHelper.h"
#include "game/core/MiniGame.h"
#include "game/modes/IqTestMode.h"

namespace {

using bench::Headless;


double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

void BM_CardGame(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    Headless h;
    double firstBoard = 0, refill = 0;
    std::vector<double> playing;
    for (auto _ : state) {
        game::GameHelper::showHelp = 0;
        game::GameHelper::difficulty = 3;
        game::IqTestMode::onlyGame = index;
        engine::SceneManager::LoadSceneNow("TestGame");
        game::MiniGame* mini = nullptr;
        for (int i = 0; i < 900 && !mini; ++i) {
            h.TimedStep(true);
            mini = engine::FindObjectOfType<game::MiniGame>();
        }
        if (!mini) {
            state.SkipWithError("the game never started");
            return;
        }
        // The frames after the game's creation: its first activation builds the first board.
        for (int i = 0; i < 30; ++i) firstBoard = std::max(firstBoard, h.TimedStep(true));
        for (int i = 0; i < 900 && !(mini->AcceptsInput() && !mini->AutoplayMoves(true).empty()); ++i) h.TimedStep(true);
        for (int i = 0; i < 120; ++i) playing.push_back(h.TimedStep(true));
        // Solve the first repetition through the bot's taps, then time the refill.
        for (int guard = 0; guard < 20 && mini->currentRepetition == 1 && mini->AcceptsInput(); ++guard) {
            auto moves = mini->AutoplayMoves(true);
            if (moves.empty()) break;
            engine::EventSystem::Instance().Tap(moves.front().target->transform()->WorldRect().center());
            h.TimedStep(true);
        }
        for (int i = 0; i < 600 && !(mini->currentRepetition == 2 && mini->AcceptsInput()); ++i) {
            const double ms = h.TimedStep(true);
            if (mini->currentRepetition == 2 || i > 60) refill = std::max(refill, ms);
        }
        for (int i = 0; i < 120; ++i) playing.push_back(h.TimedStep(true));
    }
    state.counters["first_board_ms"] = firstBoard;
    state.counters["refill_ms"] = refill;
    state.counters["playing_median_ms"] = Median(playing);
    state.counters["playing_max_ms"] = *std::max_element(playing.begin(), playing.end());
    game::IqTestMode::onlyGame = -1;
}
BENCHMARK(BM_CardGame)->ArgName("game")->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);

// One pool picture from the font: the price a board pays for each picture it shows first.
void BM_DrawPoolPicture(benchmark::State& state) {
    Headless h;
    const auto& pool = content::PoolPictures();
    size_t i = 0;
    for (auto _ : state) {
        SDL_Surface* s = content::RenderEmojiPicture(pool[i++ % pool.size()].emoji);
        benchmark::DoNotOptimize(s);
        SDL_FreeSurface(s);
    }
}
BENCHMARK(BM_DrawPoolPicture)->Iterations(200)->Unit(benchmark::kMicrosecond);

// Turning a card-sized picture once: the price of each turned card's first drawing.
void BM_TurnCardPicture(benchmark::State& state) {
    Headless h;
    SDL_Surface* picture = content::RenderEmojiPicture(content::PoolPictures().front().emoji, 90);
    int angle = 1;
    for (auto _ : state) {
        SDL_Surface* turned = engine::RotateSurface(picture, static_cast<float>(angle++ % 360));
        benchmark::DoNotOptimize(turned);
        SDL_FreeSurface(turned);
    }
    SDL_FreeSurface(picture);
}
BENCHMARK(BM_TurnCardPicture)->Iterations(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
