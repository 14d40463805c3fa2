#pragma once
// The daily test: one IQ test a day, the same for every player, because its games and
// puzzles come from a seed made of the UTC date alone. It is always played at normal
// difficulty, so that the test is the same for everyone; the first result of a day is
// the day's result, and the days played in a row make the streak the menu shows.
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace game {

class DailyTest {
public:
    static constexpr int kDifficulty = 2;

    // "2026-12-24": the UTC date of a moment.
    static std::string DateOf(std::time_t when);
    static std::string Today();
    // The seed of a date's test: the same on every device.
    static uint64_t SeedFor(const std::string& date);
    // Days since 1970-01-01 of a "YYYY-MM-DD" date; false when it is not one.
    static bool DayNumber(const std::string& date, int64_t& day);

    // Days played in a row, ending today, or yesterday when today's test is still to be
    // played (the streak is not lost before the day is over). playedDates in any order.
    static int Streak(const std::vector<std::string>& playedDates, const std::string& today);
    // From the history.
    static int CurrentStreak();
    static bool PlayedToday();

    // Starts today's test: the first of the day counts as the day's result; once it is in,
    // the button plays the same test again as a plain one.
    static void Start();
    // Start without loading the scene: the caller loads "TestGame".
    static void Prepare();
    // Plays the daily test of this date instead of today's (the --daily-date option).
    static void SetDateOverride(const std::string& date) { dateOverride_ = date; }

private:
    static inline std::string dateOverride_;
};

}  // namespace game
