// In-process figures of a running game, headless with the software renderer at 1280 x 720:
// a frame of a mini-game (update + render), the same frame drawn whole every time (as
// before only the changed area was drawn again) and at 2560 x 1440, the update alone, and
// the longest frame while the results screen, the leaderboard screen and the progress
// screen (on 10,000 runs of history) open.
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
#include "engine/core/MainThread.h"
#include "engine/core/Redraw.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/platform/FrameLoop.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameHelper.h"
#include "game/core/MiniGame.h"
#include "game/games/g06_hidden_objects/HiddenObjectsTemplate.h"
#include "game/games/g06_hidden_objects/HiddenObjectsGame.h"
#include "game/games/g06_hidden_objects/ObjectPicture.h"
#include "game/modes/IqTestMode.h"
#include "game/scores/RunHistory.h"
#include "game/shell/MainMenu.h"
#include "game/shell/ProgressScreen.h"

namespace {

using bench::Headless;


// Loads the IQ test without help layers and steps until a game takes answers.
void StartPlaying(Headless& h) {
    game::GameHelper::showHelp = 0;
    engine::SceneManager::LoadSceneNow("TestGame");
    for (int i = 0; i < 600; ++i) {
        h.Step();
        auto* mini = engine::FindObjectOfType<game::MiniGame>();
        auto* test = engine::FindObjectOfType<game::IqTestMode>();
        if (mini && mini->AcceptsInput() && test && !test->loadingLayer->activeInHierarchy()) return;
    }
}

// Arguments: output width (its height is 9/16 of it), and 1 to draw only what changed.
void BM_GameFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    Headless h(width, width * 9 / 16);
    engine::Canvas::SetPartialRedraw(state.range(1) != 0);
    StartPlaying(h);
    for (auto _ : state) {
        engine::Redraw::Request();
        benchmark::DoNotOptimize(h.Step(true));
    }
    engine::Canvas::SetPartialRedraw(true);
}
BENCHMARK(BM_GameFrame)
    ->ArgNames({"width", "partial"})
    ->Args({1280, 1})
    ->Args({1280, 0})
    ->Args({2560, 1})
    ->Args({2560, 0})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

void BM_GameUpdateOnly(benchmark::State& state) {
    Headless h;
    StartPlaying(h);
    for (auto _ : state) benchmark::DoNotOptimize(h.Step(false));
}
BENCHMARK(BM_GameUpdateOnly)->Iterations(600)->Unit(benchmark::kMicrosecond);

// The longest of the frames while a screen opens and settles (its texts shape, its
// shapes are drawn for the first time).
double LongestFrameMs(Headless& h, int frames) {
    double longest = 0;
    for (int i = 0; i < frames; ++i) {
        auto start = std::chrono::steady_clock::now();
        h.Step(true);
        longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return longest;
}

void BM_OpenResultsScreen(benchmark::State& state) {
    Headless h;
    double longest = 0;  // over every opening, the first (cold caches) included
    double sceneFrame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::SceneManager::LoadSceneNow("TestGame");
        // The scene's first frame also prepares the hidden results layer off-screen.
        auto loadStart = std::chrono::steady_clock::now();
        h.Step();
        sceneFrame = std::max(sceneFrame, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - loadStart).count());
        auto* test = engine::FindObjectOfType<game::IqTestMode>();
        test->StopAllCoroutines();
        game::IqTestMode::score = 12.5f;
        state.ResumeTiming();
        test->resultsLayer->SetActive(true);
        longest = std::max(longest, LongestFrameMs(h, 400));
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["scene_first_frame_ms"] = sceneFrame;
}
BENCHMARK(BM_OpenResultsScreen)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_OpenLeaderboardScreen(benchmark::State& state) {
    Headless h;
    double longest = 0;  // over every opening, the first (cold caches) included
    double sceneFrame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::SceneManager::LoadSceneNow("MainMenu");
        auto loadStart = std::chrono::steady_clock::now();
        h.Step();
        sceneFrame = std::max(sceneFrame, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - loadStart).count());
        for (int i = 0; i < 4; ++i) h.Step();
        auto* menu = engine::FindObjectOfType<game::MainMenu>();
        state.ResumeTiming();
        menu->OpenLeaderboard();
        longest = std::max(longest, LongestFrameMs(h, 60));
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["scene_first_frame_ms"] = sceneFrame;
}
BENCHMARK(BM_OpenLeaderboardScreen)->Iterations(3)->Unit(benchmark::kMillisecond);

// Tops the bench's history up to `runs` IQ tests at normal, nine games each.
void FillHistory(int runs) {
    const int missing = runs - game::RunHistory::RunCount("iq", 2);
    if (missing <= 0) return;
    std::vector<game::RunRecord> made(missing);
    std::vector<game::RunRecord*> pointers;
    for (int i = 0; i < missing; ++i) {
        game::RunRecord& r = made[i];
        r.mode = "iq";
        r.difficulty = 2;
        r.score = static_cast<float>((i * 37) % 216);
        r.seed = static_cast<uint64_t>(i);
        r.playedAt = 1766000000 + i * 600;
        for (int g = 0; g < 9; ++g) r.games.push_back({(g + i) % 14, {i % 3 != 0, g % 2 == 0}, 1.5f, 30, {}});
        pointers.push_back(&r);
    }
    game::RunHistory::AppendAll(pointers);
}

void BM_OpenProgressScreen(benchmark::State& state) {
    Headless h;
    FillHistory(10000);
    double longest = 0;  // the frame of the press (the screen is built in it) and those after
    double openMs = 0;   // of which building the screen
    for (auto _ : state) {
        state.PauseTiming();
        engine::SceneManager::LoadSceneNow("MainMenu");
        for (int i = 0; i < 5; ++i) h.Step();
        auto* menu = engine::FindObjectOfType<game::MainMenu>();
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        menu->OpenProgress();
        openMs = std::max(openMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        h.Step(true);
        longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        longest = std::max(longest, LongestFrameMs(h, 60));
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["build_ms"] = openMs;
    state.counters["history_runs"] = game::RunHistory::RunCount("iq", 2);
}
BENCHMARK(BM_OpenProgressScreen)->Iterations(3)->Unit(benchmark::kMillisecond);

// The hidden-object search at its densest grid (difficulty 3, 171 objects and up to
// three copies): the longest frame while a level is built and pops in, and the median
// frame while every object of a won level tumbles off the field.
void BM_HiddenObjectsDensestLevel(benchmark::State& state) {
    Headless h;
    const int previous = game::GameHelper::difficulty;
    game::GameHelper::difficulty = 3;
    engine::SceneManager::RegisterScene("HOGBench", [](engine::Scene&) { game::BuildHiddenObjectsTemplate(nullptr); });
    double longestBuild = 0, medianFall = 0, longestFall = 0;
    int objects = 0;
    double longestLoad = 0;  // the template: the first one draws the kinds' pictures
    for (auto _ : state) {
        auto loadStart = std::chrono::steady_clock::now();
        engine::SceneManager::LoadSceneNow("HOGBench");
        longestLoad = std::max(longestLoad, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - loadStart).count());
        // The level is built in the first frame; the objects pop in within 0.4 s.
        longestBuild = std::max(longestBuild, LongestFrameMs(h, 30));
        auto* search = engine::FindObjectOfType<game::HiddenObjectsGame>();
        objects = search->edgeTop->childCount();
        search->WinLevel();
        std::vector<double> fall;
        for (int i = 0; i < 170; ++i) {
            auto start = std::chrono::steady_clock::now();
            h.Step(true);
            fall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(fall.begin(), fall.end());
        medianFall = std::max(medianFall, fall[fall.size() / 2]);
        longestFall = std::max(longestFall, fall.back());
    }
    game::GameHelper::difficulty = previous;
    state.counters["objects"] = objects;
    state.counters["template_ms"] = longestLoad;
    state.counters["longest_build_frame_ms"] = longestBuild;
    state.counters["fall_median_frame_ms"] = medianFall;
    state.counters["fall_longest_frame_ms"] = longestFall;
    state.counters["pictures_made"] = game::ObjectPicture::TotalBakes();
}
BENCHMARK(BM_HiddenObjectsDensestLevel)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
