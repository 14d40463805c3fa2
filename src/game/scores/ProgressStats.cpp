/*
 * Builds the numbers behind the progress chart from the run history, and formats its scale and
 * dates. Load makes several separate queries and lines their results up by index; the two static
 * helpers depend on their arguments alone.
 */
#include "game/scores/ProgressStats.h"

#include "game/core/LanguageCodes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace game {

ProgressStats ProgressStats::Load(const std::string& mode, int difficulty) {
    ProgressStats s;
    s.runs = RunHistory::RunCount(mode, difficulty);
    // Without runs the defaults stand, with bestInChart at -1 and no bars.
    if (s.runs == 0) return s;
    s.scores = RunHistory::RecentScores(mode, difficulty, kChartRuns);
    s.playedAt = RunHistory::RecentPlayTimes(mode, difficulty, kChartRuns);
    // The times come from a second query, so they are cut or padded with 0 to keep one per score.
    s.playedAt.resize(s.scores.size(), 0);
    s.best = RunHistory::BestScore(mode, difficulty);
    const int n = static_cast<int>(s.scores.size());
    const int tail = std::min(n, kAverageRuns);
    float sum = 0;
    for (int i = n - tail; i < n; ++i) sum += s.scores[i];
    s.averageOfLastTen = tail > 0 ? sum / static_cast<float>(tail) : 0;
    // The most recent run that equals the best carries the mark.
    for (int i = n - 1; i >= 0; --i) {
        // When the best run is older than the chart, no score reaches it and the index stays -1.
        if (s.scores[i] >= s.best) {
            s.bestInChart = i;
            break;
        }
    }
    for (const GameTotal& t : RunHistory::Totals(mode, difficulty)) {
        if (t.played <= 0) continue;
        s.bars.push_back({t.game, static_cast<float>(t.solved) / static_cast<float>(t.played), t.played});
    }
    return s;
}

float ProgressStats::ScaleTop(float highest) {
    // For a highest score of 172.8, wanted is 190.08 and power becomes 100; steps 1, 1.2 and 1.6
    // fall short, so 2 gives a top of 200.
    const float wanted = std::max(10.0f, highest * 1.1f);
    float power = 1;
    while (power * 10 <= wanted) power *= 10;
    // Steps whose half, the middle gridline, is a whole number too.
    for (float step : {1.0f, 1.2f, 1.6f, 2.0f, 2.4f, 3.0f, 4.0f, 5.0f, 6.0f, 8.0f, 10.0f}) {
        if (step * power >= wanted - 1e-3f) return std::round(step * power);
    }
    return 10 * power;
}

std::string ProgressStats::ShortDate(int64_t seconds, const std::string& code) {
    // Days since 1970 to a civil date (the proleptic Gregorian calendar, UTC).
    int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    // Shifts the count to start on 1 March of year 0, which puts the leap day at the end of a
    // counted year. For second 0, dayOfYear is 306 and mp is 10, which gives 1 January.
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    auto two = [](int v) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%02d", v % 100);
        return std::string(digits);
    };
    using namespace language;
    if (code == kJapanese || code == kChinese) return two(month) + "/" + two(day);
    if (code == kGerman) return two(day) + "." + two(month) + ".";
    if (code == kRussian || code == kTurkish) return two(day) + "." + two(month);
    return two(day) + "/" + two(month);
}

}  // namespace game
