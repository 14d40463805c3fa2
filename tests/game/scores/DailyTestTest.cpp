// The daily test's calendar: UTC dates, the seed of a date, and the streak of days played.
#include "game/scores/DailyTest.h"

#include <gtest/gtest.h>

namespace {

using game::DailyTest;

// A UTC day is 86400 seconds: 1766534400 is 20446 * 86400, the first second of day 20446, and one
// second less still belongs to day 20445.
TEST(DailyTestTest, DatesAreUtcDaysAndOnlyRealDatesParse) {
    EXPECT_EQ(DailyTest::DateOf(0), "1970-01-01");
    EXPECT_EQ(DailyTest::DateOf(1766534399), "2025-12-23");  // the last second of a day
    EXPECT_EQ(DailyTest::DateOf(1766534400), "2025-12-24");
    int64_t day = 0;
    // Round trip through a leap day: the date becomes a day number, and that day's first second
    // must give the same date back.
    ASSERT_TRUE(DailyTest::DayNumber("2024-02-29", day));
    EXPECT_EQ(DailyTest::DateOf(day * 86400), "2024-02-29");
    // In turn: no leap day in 2025, no month 13, a month of one digit, a year of two, a trailing
    // character, an empty string and a word.
    for (const char* bad : {"2025-02-29", "2025-13-01", "2025-1-01", "25-12-24", "2025-12-24x", "", "yesterday"}) {
        EXPECT_FALSE(DailyTest::DayNumber(bad, day)) << bad;
    }
}

TEST(DailyTestTest, ADateHasOneSeedAndTheNextDayAnother) {
    EXPECT_EQ(DailyTest::SeedFor("2026-12-24"), DailyTest::SeedFor("2026-12-24"));
    EXPECT_NE(DailyTest::SeedFor("2026-12-24"), DailyTest::SeedFor("2026-12-25"));
    // The bound is 32 bits, so a seed has at most ten decimal digits.
    EXPECT_LE(DailyTest::SeedFor("2026-12-24"), 0xffffffffULL) << "short enough to show and type";
}

TEST(DailyTestTest, TheStreakCountsDaysInARowUpToTodayOrYesterday) {
    struct Case {
        const char* name;
        std::vector<std::string> played;
        int streak;
    };
    // The first of March in a year without a leap day, so 2026-02-28 is yesterday and 2026-02-27
    // is already too old to keep a streak alive.
    const std::string today = "2026-03-01";
    const Case cases[] = {
        {"nothing played", {}, 0},
        {"only today", {"2026-03-01"}, 1},
        {"three days across the end of February", {"2026-02-27", "2026-02-28", "2026-03-01"}, 3},
        {"today not played yet: yesterday's streak stands", {"2026-02-27", "2026-02-28"}, 2},
        {"a missed day breaks it", {"2026-02-25", "2026-02-26", "2026-02-28", "2026-03-01"}, 2},
        {"the last play two days ago: gone", {"2026-02-26", "2026-02-27"}, 0},
        {"repeats and order do not matter", {"2026-03-01", "2026-02-28", "2026-03-01", "bad date"}, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(DailyTest::Streak(c.played, today), c.streak) << c.name;
}

}  // namespace
