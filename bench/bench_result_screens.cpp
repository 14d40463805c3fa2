// The results screen of an IQ test and the progress screen, at 1280 x 720 and
// 2560 x 1440 (software renderer, off-screen): the longest frame while each opens and
// settles, the first opening of the process (cold caches) included, and which frame it was;
// and the progress screen's Skills tab over a history of 10,000 runs.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "BenchHeadless.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/GameSetup.h"
#include "engine/core/SceneManager.h"
#include "game/modes/IqTestMode.h"
#include "game/scores/RunHistory.h"
#include "game/shell/MainMenu.h"
#include "game/shell/ProgressScreen.h"

namespace {

using bench::Headless;

struct Longest {
    double ms = 0;
    int frame = -1;
};

Longest LongestOf(Headless& h, int frames) {
    Longest worst;
    for (int i = 0; i < frames; ++i) {
        const double ms = h.TimedStep();
        if (ms > worst.ms) worst = {ms, i};
    }
    return worst;
}

// Argument: output width (its height is 9/16 of it).
void BM_ResultsScreenOpens(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    Headless h(width, width * 9 / 16);
    app::PrewarmFonts(width / 1280.0f);  // as the game does for its window
    Longest worst;
    for (auto _ : state) {
        state.PauseTiming();
        engine::SceneManager::LoadSceneNow("TestGame");
        h.Step();
        auto* test = engine::FindObjectOfType<game::IqTestMode>();
        test->StopAllCoroutines();
        game::IqTestMode::score = 12.5f;
        state.ResumeTiming();
        test->resultsLayer->SetActive(true);
        const Longest l = LongestOf(h, 400);
        if (l.ms > worst.ms) worst = l;
    }
    state.counters["longest_frame_ms"] = worst.ms;
    state.counters["longest_frame_index"] = worst.frame;
}
BENCHMARK(BM_ResultsScreenOpens)->ArgName("width")->Arg(1280)->Arg(2560)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_ProgressScreenOpens(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    Headless h(width, width * 9 / 16);
    app::PrewarmFonts(width / 1280.0f);  // as the game does for its window
    Longest worst;
    double pressMs = 0;  // the frame of the press: the screen is built in it
    for (auto _ : state) {
        state.PauseTiming();
        engine::SceneManager::LoadSceneNow("MainMenu");
        for (int i = 0; i < 5; ++i) h.Step();
        auto* menu = engine::FindObjectOfType<game::MainMenu>();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        menu->OpenProgress();
        h.Step(true);
        pressMs = std::max(pressMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        const Longest l = LongestOf(h, 60);
        if (l.ms > worst.ms) worst = l;
    }
    state.counters["press_frame_ms"] = pressMs;
    state.counters["longest_later_frame_ms"] = worst.ms;
    state.counters["history_runs"] = game::RunHistory::RunCount("iq", 2);
}
BENCHMARK(BM_ProgressScreenOpens)->ArgName("width")->Arg(1280)->Arg(2560)->Iterations(10)->Unit(benchmark::kMillisecond);

// 10,000 runs of nine games, three repetitions each, spread over the last 60 days (both
// windows of the profile), in one transaction.
void FillHistory(int runs) {
    game::RunHistory::DeleteAll();
    const int64_t now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::vector<game::RunRecord> records(runs);
    std::vector<game::RunRecord*> pointers;
    for (int i = 0; i < runs; ++i) {
        game::RunRecord& r = records[i];
        r.mode = i % 5 == 0 ? "practice" : "iq";
        r.score = static_cast<float>(100 + i % 97);
        r.playedAt = now - static_cast<int64_t>(i % 60) * 86400 - i % 3600;
        for (int g = 0; g < 9; ++g) r.games.push_back({(g + i) % 14, {i % 3 != 0, g % 2 == 0, true}, 2.1f, 30, {2, 2, 3}});
        pointers.push_back(&r);
    }
    game::RunHistory::AppendAll(pointers);
}

// The press on the Skills tab: its frame reads the profile from the history and lays out
// the seven rows; the frames after only draw.
void BM_SkillsTabOpens(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    Headless h(width, width * 9 / 16);
    app::PrewarmFonts(width / 1280.0f);
    constexpr int kRuns = 10000;
    FillHistory(kRuns);
    Longest worst;
    std::vector<double> presses;
    for (auto _ : state) {
        state.PauseTiming();
        engine::SceneManager::LoadSceneNow("MainMenu");
        for (int i = 0; i < 5; ++i) h.Step();
        engine::FindObjectOfType<game::MainMenu>()->OpenProgress();
        for (int i = 0; i < 5; ++i) h.Step();
        auto* screen = engine::FindObjectOfType<game::ProgressScreen>();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        screen->ShowSkills();
        h.Step(true);
        presses.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        const Longest l = LongestOf(h, 30);
        if (l.ms > worst.ms) worst = l;
    }
    std::sort(presses.begin(), presses.end());
    state.counters["press_frame_median_ms"] = presses.empty() ? 0 : presses[presses.size() / 2];
    state.counters["press_frame_longest_ms"] = presses.empty() ? 0 : presses.back();
    state.counters["longest_later_frame_ms"] = worst.ms;
    state.counters["history_runs"] = game::RunHistory::RunCount("iq", 2) + game::RunHistory::RunCount("practice", 2);
    // The benchmarks share the data folder: the next ones do not find ten thousand runs.
    game::RunHistory::DeleteAll();
}
BENCHMARK(BM_SkillsTabOpens)->ArgName("width")->Arg(1280)->Arg(2560)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
