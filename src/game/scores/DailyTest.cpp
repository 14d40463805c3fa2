/*
 * Derives the daily run from a UTC date written as YYYY-MM-DD: its seed, whether it has been
 * played, and the streak of days in a row. Dates become day numbers for counting, and are turned
 * back into text to check them. Prepare hands the seed and date to RunSeed and sets the GameHelper
 * fields before Start loads the scene.
 */
#include "game/scores/DailyTest.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>

#include "engine/core/SceneManager.h"
#include "game/core/GameHelper.h"
#include "game/core/RunSeed.h"
#include "game/scores/RunHistory.h"

namespace game {
namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian), after Howard Hinnant's
// well-known formula; no time zone, no library locale.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Counting years from March puts the leap day last. For 1970-01-01, y = 1969, era = 4, yoe =
    // 369, doy = 306 and doe = 135080, so 584388 + 135080 - 719468 = 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

}  // namespace

std::string DailyTest::DateOf(std::time_t when) {
    std::tm utc{};
    gmtime_r(&when, &utc);
    // Room for any int in each field, not only for the ten characters of a real date.
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
    return text;
}

std::string DailyTest::Today() {
    if (!dateOverride_.empty()) return dateOverride_;
    return DateOf(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
}

uint64_t DailyTest::SeedFor(const std::string& date) {
    // FNV-1a over a fixed prefix and the date: stable across builds and platforms.
    uint64_t h = 0xcbf29ce484222325ULL;
    for (char c : "cogniflux-daily:" + date) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ULL;
    }
    // Folds the high half into the low one, leaving a seed below 2^32.
    return (h ^ (h >> 32)) & 0xffffffffULL;
}

bool DailyTest::DayNumber(const std::string& date, int64_t& day) {
    int y = 0;
    unsigned m = 0, d = 0;
    char tail = 0;
    // The %c matches only if something follows the day, so "2026-1-1xx" yields four fields and
    // fails despite its ten characters.
    if (date.size() != 10 || std::sscanf(date.c_str(), "%4d-%2u-%2u%c", &y, &m, &d, &tail) != 3) return false;
    if (m < 1 || m > 12 || d < 1 || d > 31) return false;
    day = DaysFromCivil(y, m, d);
    return DateOf(static_cast<std::time_t>(day * 86400)) == date;  // 2026-02-30 is no date
}

int DailyTest::Streak(const std::vector<std::string>& playedDates, const std::string& today) {
    int64_t now = 0;
    if (!DayNumber(today, now)) return 0;
    std::set<int64_t> days;
    for (const std::string& date : playedDates) {
        int64_t day = 0;
        if (DayNumber(date, day)) days.insert(day);
    }
    // A day not yet played does not break the streak: if today is 10, days 7, 8 and 9 still give
    // 3, but 7 and 8 alone give 0.
    int64_t day = days.count(now) ? now : now - 1;
    int streak = 0;
    while (days.count(day)) {
        ++streak;
        --day;
    }
    return streak;
}

int DailyTest::CurrentStreak() { return Streak(RunHistory::DailyDates(), Today()); }

bool DailyTest::PlayedToday() { return RunHistory::HasDaily(Today()); }

void DailyTest::Start() {
    Prepare();
    engine::SceneManager::LoadScene("TestGame");
}

void DailyTest::Prepare() {
    // Read once, so that the seed and the date agree even across midnight.
    const std::string today = Today();
    // A repeat on the same day keeps the seed but passes an empty date.
    RunSeed::Request(SeedFor(today), RunHistory::HasDaily(today) ? std::string() : today);
    GameHelper::survival = false;
    GameHelper::practice = false;
    GameHelper::difficulty = kDifficulty;
}

}  // namespace game
