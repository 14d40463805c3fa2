/*
 * Condenses the run history of one mode and difficulty into the figures and bars of a chart,
 * returning the defaults when no run exists.
 */
#include "game/scores/ProgressStats.h"

#include <algorithm>

namespace game {

ProgressStats ProgressStats::Load(const std::string& mode, int difficulty) {
    ProgressStats s;
    s.runs = RunHistory::RunCount(mode, difficulty);
    if (s.runs == 0) return s;
    s.scores = RunHistory::RecentScores(mode, difficulty, kChartRuns);
    s.best = RunHistory::BestScore(mode, difficulty);
    const int n = static_cast<int>(s.scores.size());
    // With 12 scores the sum covers indexes 2 to 11; with 3 it covers them all and divides by 3.
    const int tail = std::min(n, kAverageRuns);
    float sum = 0;
    for (int i = n - tail; i < n; ++i) sum += s.scores[i];
    s.averageOfLastTen = tail > 0 ? sum / static_cast<float>(tail) : 0;
    // The most recent run that equals the best carries the mark.
    for (int i = n - 1; i >= 0; --i) {
        if (s.scores[i] >= s.best) {
            s.bestInChart = i;
            break;
        }
    }
    for (const GameTotal& t : RunHistory::Totals(mode, difficulty)) {
        // A game without repetitions gets no bar, which also avoids dividing by zero.
        if (t.played <= 0) continue;
        s.bars.push_back({t.game, static_cast<float>(t.solved) / static_cast<float>(t.played), t.played});
    }
    return s;
}

}  // namespace game
