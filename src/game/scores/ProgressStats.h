#pragma once
// What the progress screen shows for one mode and difficulty, read from the run history:
// the last scores (oldest first) with the best of them marked, the personal best over the
// whole history, the average of the last ten, and the solve rate of every game played.
#include <cstdint>
#include <string>
#include <vector>

#include "game/scores/RunHistory.h"

namespace game {

struct ProgressStats {
    static constexpr int kChartRuns = 50;
    static constexpr int kAverageRuns = 10;

    std::vector<float> scores;   // the last kChartRuns, oldest first
    std::vector<int64_t> playedAt;  // when each of them was played (seconds since 1970, UTC)
    int bestInChart = -1;        // index in scores of the personal best, -1 when it is older
    float best = 0;              // over every run of the mode and difficulty
    float averageOfLastTen = 0;  // of the last kAverageRuns (or fewer) runs
    int runs = 0;
    struct Bar {
        int game = -1;
        float rate = 0;  // solved / played repetitions, 0..1
        int played = 0;
    };
    std::vector<Bar> bars;  // by game index

    static ProgressStats Load(const std::string& mode, int difficulty);

    // The top of the chart's score scale: a round number (1, 1.2, 1.6, 2, 2.4, 3, 4, 5, 6
    // or 8 times a power of ten, so that its half is round too) at least a tenth above the
    // highest score, 10 at the least.
    static float ScaleTop(float highest);
    // A date (UTC) as the chart's axis writes it: day and month in the order and with the
    // mark the language (a code of the localisation table) writes them: "24.12." in
    // German, "24.12" in Russian and Turkish, "12/24" in Japanese and Chinese, "24/12" else.
    static std::string ShortDate(int64_t secondsSince1970, const std::string& language);
};

}  // namespace game
