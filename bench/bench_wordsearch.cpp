// The word-search board generator: the time to a first board with every word on it, on a
// roomy and on a large board, and how many words the best attempt of the 2 s budget
// places when the words cannot all fit.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/platform/Resources.h"
#include "game/games/g13_word_search/BoardCreator.h"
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

BoardConfig Config(int size, std::vector<Word> words, int64_t budgetMs) {
    BoardConfig c;
    c.rowCount = c.columnCount = size;
    c.words = std::move(words);
    c.filterWords = Filter();
    c.fillerAlphabet = Alphabet();
    c.timeBudgetMs = budgetMs;
    return c;
}

// Each iteration one generation with its own seed; the median of the first full board.
void FirstFullBoard(benchmark::State& state, int size, const std::vector<Word>& words) {
    std::vector<double> times;
    uint64_t seed = 1;
    int full = 0;
    for (auto _ : state) {
        BoardConfig c = Config(size, words, 2000);
        BoardCreator::Report timing;
        auto board = BoardCreator::Generate(c, seed++, &timing);
        benchmark::DoNotOptimize(board);
        if (timing.firstFullMs >= 0) {
            times.push_back(timing.firstFullMs);
            ++full;
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["first_full_median_ms"] = times.empty() ? -1 : times[times.size() / 2];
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

// Twelve words of 5 to 8 letters on 8 x 8 (at most 64 cells for 77 letters, crossings
// aside): each run spends the whole budget and keeps its best attempt.
void BM_EightByEightTwelveWordsBestOfTwoSeconds(benchmark::State& state) {
    const std::vector<Word> words{u"HORSE", u"TIGER", u"ZEBRA", u"SHEEP", u"RABBIT", u"DONKEY",
                                  u"BEAVER", u"MONKEY", u"GIRAFFE", u"PENGUIN", u"HEDGEHOG", u"SQUIRREL"};
    uint64_t seed = 1;
    int atLeastEleven = 0;
    double placedSum = 0;
    for (auto _ : state) {
        BoardConfig c = Config(8, words, 2000);
        auto board = BoardCreator::Generate(c, seed++);
        const int placed = board ? static_cast<int>(board->usedWords.size()) : 0;
        placedSum += placed;
        atLeastEleven += placed >= 11 ? 1 : 0;
    }
    state.counters["runs_with_11_or_more"] = atLeastEleven;
    state.counters["mean_placed"] = placedSum / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EightByEightTwelveWordsBestOfTwoSeconds)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
