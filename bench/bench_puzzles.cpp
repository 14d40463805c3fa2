// Cost of making the picture-sequence content: the whole puzzle set, then one question
// picture and one answer picture at the sizes the game asks for.
#include <benchmark/benchmark.h>

#include "game/games/g00_picture_sequences/PuzzleGenerator.h"
#include "game/games/g00_picture_sequences/PuzzleRenderer.h"

namespace {

const std::vector<game::Puzzle>& Puzzles() {
    static const std::vector<game::Puzzle> puzzles = game::GeneratePuzzles(game::kPuzzleSeed);
    return puzzles;
}

void BM_GeneratePuzzles(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(game::GeneratePuzzles(game::kPuzzleSeed));
}
BENCHMARK(BM_GeneratePuzzles)->Unit(benchmark::kMillisecond);

// Walks through the whole set so that every family is measured.
void BM_RenderQuestion(benchmark::State& state) {
    const auto& puzzles = Puzzles();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::RenderQuestion(puzzles[i], game::kQuestionWidth, game::kQuestionHeight));
        i = (i + 1) % puzzles.size();
    }
}
BENCHMARK(BM_RenderQuestion)->Unit(benchmark::kMillisecond);

void BM_RenderAnswer(benchmark::State& state) {
    const auto& puzzles = Puzzles();
    const int size = static_cast<int>(state.range(0));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::RenderAnswer(puzzles[i / game::kAnswerCount], static_cast<int>(i % game::kAnswerCount), size, size * 0.9f));
        i = (i + 1) % (puzzles.size() * game::kAnswerCount);
    }
}
BENCHMARK(BM_RenderAnswer)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);

// Everything the game registers at start-up: 48 questions and 288 answers.
void BM_RenderWholeSet(benchmark::State& state) {
    const auto& puzzles = Puzzles();
    for (auto _ : state) {
        for (const auto& p : puzzles) {
            benchmark::DoNotOptimize(game::RenderQuestion(p, game::kQuestionWidth, game::kQuestionHeight));
            for (int a = 0; a < game::kAnswerCount; ++a) benchmark::DoNotOptimize(game::RenderAnswer(p, a, 160, 144));
        }
    }
}
BENCHMARK(BM_RenderWholeSet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
