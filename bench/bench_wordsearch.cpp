// The word-search board maker: the time to a first board with every word on it, on a roomy
// and on a large board; how many words it places on a board where they cannot all fit;
// and how soon it stops when no better board is possible (and why, in "stopped": 0 every
// word placed, 1 the upper bound reached, 2 the search exhausted, 3 the budget spent).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Resources.h"
#include "game/games/g13_word_search/BoardCreator.h"
#include "game/games/g13_word_search/BoardMaker.h"
#include "game/games/g13_word_search/CategoryWords.h"

namespace {

using namespace game::wordsearch;

std::vector<Word> Filter() {
    std::vector<Word> out;
    if (auto text = engine::Resources::LoadText("words/en/filter")) {
        for (Word& w : CategoryWords::SplitLines(*text)) {
            if (!w.empty()) out.push_back(w);
        }
    }
    return out;
}

Word Alphabet() {
    auto text = engine::Resources::LoadText("words/en/alphabet");
    Word w = text ? FromUtf8(*text) : Word(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    std::erase(w, u'\n');
    return w;
}

BoardConfig Config(int rows, int cols, std::vector<Word> words, int64_t budgetMs) {
    BoardConfig c;
    c.rowCount = rows;
    c.columnCount = cols;
    c.words = std::move(words);
    c.filterWords = Filter();
    c.fillerAlphabet = Alphabet();
    c.timeBudgetMs = budgetMs;
    return c;
}

double Median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Each iteration one generation with its own seed; the median of the first full board.
void FirstFullBoard(benchmark::State& state, int size, const std::vector<Word>& words) {
    std::vector<double> times;
    uint64_t seed = 1;
    int full = 0;
    for (auto _ : state) {
        BoardConfig c = Config(size, size, words, 2000);
        BoardCreator::Report report;
        auto board = BoardCreator::Generate(c, seed++, &report);
        benchmark::DoNotOptimize(board);
        if (report.firstFullMs >= 0) {
            times.push_back(report.firstFullMs);
            ++full;
        }
    }
    state.counters["first_full_median_ms"] = Median(times);
    state.counters["full_share"] = static_cast<double>(full) / static_cast<double>(state.iterations());
}

void BM_TenByTenEightWords(benchmark::State& state) {
    FirstFullBoard(state, 10, {u"CAT", u"OWL", u"BEAR", u"WOLF", u"HORSE", u"TIGER", u"RABBIT", u"HEDGEHOG"});
}
BENCHMARK(BM_TenByTenEightWords);

void BM_FifteenByFifteenFifteenWords(benchmark::State& state) {
    FirstFullBoard(state, 15,
                   {u"BEAR", u"WOLF", u"LION", u"HORSE", u"TIGER", u"ZEBRA", u"RABBIT", u"DONKEY", u"BEAVER", u"GIRAFFE",
                    u"PENGUIN", u"DOLPHIN", u"HEDGEHOG", u"SQUIRREL", u"CROCODILE"});
}
BENCHMARK(BM_FifteenByFifteenFifteenWords);

// Runs of one request, each with its own seed: words placed, when the best board was
// found, when the run stopped and why.
void Runs(benchmark::State& state, int rows, int cols, const std::vector<Word>& words, int goal) {
    uint64_t seed = 1;
    int reachedGoal = 0;
    double placedSum = 0;
    std::vector<double> best, elapsed;
    int lastStop = 0;
    for (auto _ : state) {
        BoardConfig c = Config(rows, cols, words, 2000);
        BoardCreator::Report report;
        auto board = BoardCreator::Generate(c, seed++, &report);
        const int placed = board ? static_cast<int>(board->usedWords.size()) : 0;
        placedSum += placed;
        reachedGoal += placed >= goal ? 1 : 0;
        best.push_back(report.bestMs);
        elapsed.push_back(report.elapsedMs);
        lastStop = static_cast<int>(report.stopped);
    }
    state.counters["runs_placing_" + std::to_string(goal)] = reachedGoal;
    state.counters["mean_placed"] = placedSum / static_cast<double>(state.iterations());
    state.counters["best_median_ms"] = Median(best);
    state.counters["best_max_ms"] = *std::max_element(best.begin(), best.end());
    state.counters["stop_median_ms"] = Median(elapsed);
    state.counters["stopped"] = lastStop;
}

// Twelve words of 5 to 8 letters on 8 x 8 (64 cells for 74 letters, crossings aside): the
// attempts place 10, the search 11; whether 12 can fit is not known, so each run spends
// its budget.
void BM_EightByEightTwelveWords(benchmark::State& state) {
    Runs(state, 8, 8,
         {u"HORSE", u"TIGER", u"ZEBRA", u"SHEEP", u"RABBIT", u"DONKEY", u"BEAVER", u"MONKEY", u"GIRAFFE", u"PENGUIN",
          u"HEDGEHOG", u"SQUIRREL"},
         11);
}
BENCHMARK(BM_EightByEightTwelveWords)->Iterations(10)->Unit(benchmark::kMillisecond);

// Twelve words on 8 x 8 of which CROCODILE is longer than any line: once the other eleven
// are placed no better board exists, and the run stops there.
void BM_EightByEightElevenThatFitStopsEarly(benchmark::State& state) {
    Runs(state, 8, 8,
         {u"HORSE", u"TIGER", u"ZEBRA", u"SHEEP", u"RABBIT", u"DONKEY", u"BEAVER", u"OTTER", u"CAMEL", u"PENGUIN",
          u"HEDGEHOG", u"CROCODILE"},
         11);
}
BENCHMARK(BM_EightByEightElevenThatFitStopsEarly)->Iterations(10)->Unit(benchmark::kMillisecond);

// ELEPHANT can never fit on 5 x 5: the first attempt is already the best board.
void BM_ElephantOnFiveByFive(benchmark::State& state) { Runs(state, 5, 5, {u"ELEPHANT"}, 0); }
BENCHMARK(BM_ElephantOnFiveByFive)->Unit(benchmark::kMicrosecond);

// A request listing one word 200,000 times, on the command line's path: parsed, merged to
// one word, one board.
void BM_OneWordTwoHundredThousandTimes(benchmark::State& state) {
    std::string request = R"({"rows": 10, "cols": 10, "seed": 1, "words": [)";
    for (int i = 0; i < 200000; ++i) request += i ? ",\"CAT\"" : "\"CAT\"";
    request += "]}";
    for (auto _ : state) {
        std::ostringstream out, err;
        const int code = MakeBoards(request, out, err);
        if (code != 0) state.SkipWithError(err.str().c_str());
        benchmark::DoNotOptimize(out);
    }
    state.counters["request_bytes"] = static_cast<double>(request.size());
}
BENCHMARK(BM_OneWordTwoHundredThousandTimes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
