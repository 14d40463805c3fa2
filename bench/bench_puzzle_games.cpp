// Frame times of the puzzle games 7 to 12, headless with the software renderer: the
// longest frame while a game builds its board and plays (each game on its own, at the
// hard difficulty, the largest board), and the cube tower turning every frame at
// 1280 x 720 and 1920 x 1080 (median and longest frame).
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include "BenchHeadless.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "engine/core/Redraw.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/FrameLoop.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Slider.h"
#include "game/core/GameCatalogue.h"
#include "game/core/GameHelper.h"
#include "game/games/g07_cube_tower/CubeTowerGame.h"

namespace {

// The shared world, with one scene per game and the hardest boards, six of them a run.
struct Headless : bench::Headless {
    Headless(int w, int h) : bench::Headless(w, h) {
        static bool once = false;
        if (!once) {
            once = true;
            for (int k = 0; k < game::GameCatalogue::Count(); ++k) {
                engine::SceneManager::RegisterScene("Bench" + std::to_string(k), [k](engine::Scene&) {
                    game::GameCatalogue::Instantiate(k, nullptr);
                });
            }
        }
        game::GameHelper::difficulty = 3;
        game::GameHelper::practice = true;  // six repetitions: more boards per run
    }
    double StepMs() { return TimedStep(); }
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A game from its first frame on: its board is built, its repetitions time out one after
// another (nobody answers), so every board build of the run is among the frames.
void BM_PuzzleGameFrames(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    Headless h(1280, 720);
    if (!game::GameCatalogue::Exists(index)) {
        state.SkipWithError("game not registered");
        return;
    }
    std::vector<double> frames;
    for (auto _ : state) {
        engine::SceneManager::LoadSceneNow("Bench" + std::to_string(index));
        for (int i = 0; i < 60 * 60; ++i) {
            engine::Redraw::Request();
            frames.push_back(h.StepMs());
        }
    }
    state.counters["median_ms"] = Median(frames);
    state.counters["longest_ms"] = *std::max_element(frames.begin(), frames.end());
}
BENCHMARK(BM_PuzzleGameFrames)->Arg(7)->Arg(8)->Arg(9)->Arg(11)->Arg(12)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CubeTowerTurning(benchmark::State& state) {
    Headless h(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    engine::SceneManager::LoadSceneNow("Bench7");
    h.StepMs();
    auto* cubes = engine::FindObjectOfType<game::CubeTowerGame>();
    if (getenv("HIDE_OPZONE")) cubes->pictureGrid->SetActive(false);
    if (getenv("HIDE_TOWER")) cubes->turningZone->SetActive(false);
    std::vector<double> frames;
    float angle = -180;
    for (auto _ : state) {
        angle = angle >= 180 ? -180 : angle + 3;
        cubes->turnSlider->SetValue(angle);
        frames.push_back(h.StepMs());
    }
    state.counters["median_ms"] = Median(frames);
    state.counters["longest_ms"] = *std::max_element(frames.begin(), frames.end());
}
BENCHMARK(BM_CubeTowerTurning)->Args({1280, 720})->Args({1920, 1080})->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
