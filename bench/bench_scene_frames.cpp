// The longest frames of a whole visit of the game, headless with the software renderer
// at 1280 x 720 and 2560 x 1440: the menu, the leaderboard, the progress screen, the
// parents' area, an autoplayed IQ test (each game's help layer and board, the results),
// a survival run, the practice menu and a practice game with its results. Every frame is
// stepped as a window's loop steps it (drawn when something changed, only the changed
// part); its wall time is kept per screen. Reported: the longest frame after the first,
// how many frames took over 16.7 ms and over 33 ms, and the screen of the longest.
//
//   build-bench/bench_scene_frames                 # both sizes
//   build-bench/bench_scene_frames --benchmark_filter=2560
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "BenchHeadless.h"
#include "app/Autoplay.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/core/GameHelper.h"
#include "game/core/MiniGame.h"
#include "game/modes/PracticeMode.h"
#include "game/modes/SurvivalMode.h"
#include "game/modes/IqTestMode.h"
#include "game/shell/MainMenu.h"

namespace {

using bench::Headless;

bool Shown(const engine::GameObject* layer) { return layer && layer->activeInHierarchy(); }

// A name for what is on screen: the scene, its open layer, the game being played.
std::string ScreenName() {
    engine::Scene* scene = engine::SceneManager::Current();
    if (!scene) return "none";
    const std::string& name = scene->name();
    auto board = [](const char* mode) {
        auto* mini = engine::FindObjectOfType<game::MiniGame>();
        return std::string(mode) + (mini ? " board " + mini->gameObject()->name() : " between games");
    };
    if (auto* menu = engine::FindObjectOfType<game::MainMenu>()) {
        if (Shown(menu->leaderboardLayer)) return "leaderboard";
        if (Shown(menu->progressLayer)) return "progress";
        return "menu";
    }
    if (auto* test = engine::FindObjectOfType<game::IqTestMode>()) {
        if (Shown(test->resultsLayer)) return "IQ test results";
        if (Shown(test->helpLayer)) return "IQ test help";
        return board("IQ test");
    }
    if (auto* survival = engine::FindObjectOfType<game::SurvivalMode>()) {
        if (Shown(survival->resultsLayer)) return "survival results";
        return board("survival");
    }
    if (auto* practice = engine::FindObjectOfType<game::PracticeMode>()) {
        if (Shown(practice->resultsLayer)) return "practice results";
        if (Shown(practice->gamesLayer)) return "practice menu";
        if (Shown(practice->helpLayer)) return "practice help";
        return board("practice");
    }
    return name;
}

struct ScreenFigures {
    int frames = 0;
    int over16 = 0;
    int over33 = 0;
    double longest = 0;
};

struct Walk {
    explicit Walk(Headless& headless) : h(headless) {}
    Headless& h;
    std::map<std::string, ScreenFigures> screens;
    bool first = true;
    unsigned long lastLoad = 0;
    engine::GameObject* bot = nullptr;

    // One frame; returns the screen it showed.
    std::string Frame() {
        // The first frame of a scene draws all of it, every label complete: kept apart.
        const bool sceneStart = engine::SceneManager::LoadCount() != lastLoad;
        lastLoad = engine::SceneManager::LoadCount();
        const std::string before = ScreenName() + (sceneStart ? " (first frame)" : "");
        const auto start = std::chrono::steady_clock::now();
        h.Step(true);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // A frame counts for the screen it drew; a scene load shows in the next frame.
        const std::string shown = ScreenName();
        if (first) {
            first = false;  // the start-up frame is measured elsewhere
            return shown;
        }
        ScreenFigures& f = screens[before];
        ++f.frames;
        f.over16 += ms > 1000.0 / 60.0 ? 1 : 0;
        f.over33 += ms > 33.0 ? 1 : 0;
        f.longest = std::max(f.longest, ms);
        return shown;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Steps until done() says so, at most `limit` frames.
    void Until(const std::function<bool(const std::string&)>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done(Frame())) return;
        }
        std::fprintf(stderr, "bench_scene_frames: stopped waiting on \"%s\" after %d frames\n", ScreenName().c_str(), limit);
    }
    // A fresh bot for each mode, as a new run of the game would have.
    void NewBot(float accuracy) {
        if (bot) engine::GameObject::Destroy(bot);
        bot = engine::GameObject::Create("Autoplay", engine::SceneManager::Persistent()->root());
        auto* autoplay = bot->AddComponent<app::Autoplay>();
        autoplay->accuracy = accuracy;
        autoplay->Seed(7);
    }
};

void BM_SceneFrames(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    ScreenFigures total;
    std::string worst;
    for (auto _ : state) {
        Headless h(width, width * 9 / 16);
        Walk walk{h};
        using game::GameHelper;
        GameHelper::showHelp = 1;

        walk.NewBot(1.0f);
        engine::SceneManager::LoadSceneNow("MainMenu");
        walk.Frames(120);  // the consent card, accepted by the bot
        engine::FindObjectOfType<game::MainMenu>()->OpenLeaderboard();
        walk.Frames(90);
        engine::SceneManager::LoadSceneNow("MainMenu");
        walk.Frames(30);
        engine::FindObjectOfType<game::MainMenu>()->OpenProgress();
        walk.Frames(90);
        engine::SceneManager::LoadSceneNow("ParentalScreen");
        walk.Frames(90);

        auto backHome = [](const std::string& screen) { return screen == "menu"; };
        GameHelper::survival = false;
        GameHelper::practice = false;
        game::IqTestMode::onlyGame = -1;
        walk.NewBot(0.8f);
        engine::SceneManager::LoadSceneNow("TestGame");
        walk.Until(backHome, 60 * 60 * 10);

        GameHelper::survival = true;
        walk.NewBot(0.6f);
        engine::SceneManager::LoadSceneNow("SurvivalGame");
        walk.Until(backHome, 60 * 60 * 10);

        GameHelper::survival = false;
        GameHelper::practice = true;
        game::PracticeMode::startWithGame = -1;
        walk.NewBot(1.0f);
        engine::SceneManager::LoadSceneNow("PracticeGame");
        walk.Frames(90);
        game::PracticeMode::startWithGame = 1;
        engine::SceneManager::LoadSceneNow("PracticeGame");
        bool sawResults = false;
        walk.Until(
            [&](const std::string& screen) {
                sawResults = sawResults || screen == "practice results";
                return sawResults && screen == "practice menu";
            },
            60 * 60 * 5);
        GameHelper::practice = false;
        game::PracticeMode::startWithGame = -1;

        std::printf("\n%d x %d: screen, frames, over 16.7 ms, over 33 ms, longest ms\n", width, width * 9 / 16);
        for (const auto& [name, f] : walk.screens) {
            std::printf("  %-34s %6d %5d %4d %7.1f\n", name.c_str(), f.frames, f.over16, f.over33, f.longest);
            total.frames += f.frames;
            total.over16 += f.over16;
            total.over33 += f.over33;
            if (f.longest > total.longest) {
                total.longest = f.longest;
                worst = name;
            }
        }
    }
    state.counters["frames"] = total.frames;
    state.counters["over_16_7ms"] = total.over16;
    state.counters["over_33ms"] = total.over33;
    state.counters["longest_ms"] = total.longest;
    state.SetLabel("longest in: " + worst);
}
BENCHMARK(BM_SceneFrames)->ArgName("width")->Arg(1280)->Arg(2560)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
