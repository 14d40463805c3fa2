// Refusals are logged once and then summed: a flood from one address, or from many,
// writes a bounded number of lines a minute and loses no count.
#include <gtest/gtest.h>

#include "server/RefusalLog.h"

namespace {

using server::RefusalLog;
using namespace std::chrono_literals;

TEST(RefusalLogTest, RepeatedRefusalsFromOneAddressAreSummedInOneLineAMinute) {
    std::vector<std::string> lines;
    RefusalLog log([&](const std::string& line) { lines.push_back(line); });
    const auto start = RefusalLog::Clock::now();
    // The times are passed in, so no test sleeps. The 500 refusals span 4.99 s; 100 of them are
    // 401, and the first of those is written at once, leaving 99 x 401 and 400 x 429 for the sum.
    for (int i = 0; i < 500; ++i) log.Refused("198.51.100.7", i % 5 == 0 ? 401 : 429, "refused #" + std::to_string(i), start + i * 10ms);
    log.Refused("203.0.113.9", 400, "refused B", start + 1s);
    log.Refused("203.0.113.9", 400, "refused B again", start + 2s);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "refused #0");
    EXPECT_EQ(lines[1], "refused B");
    log.Flush(start + 30s);
    EXPECT_EQ(lines.size(), 2u) << "the minute has not ended";
    // The first address's minute ends at 60 s and the second's at 61 s, so a flush at 60.5 s sums
    // only the first.
    log.Flush(start + 60500ms);
    ASSERT_EQ(lines.size(), 3u) << "B's minute began a second later";
    EXPECT_EQ(lines[2], "refused 499 more requests from 198.51.100.7 in the last minute (99 x 401, 400 x 429); the last: refused #499");
    log.Flush(start + 62s);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], "refused 1 more request from 203.0.113.9 in the last minute (1 x 400); the last: refused B again");
    // A new minute starts with a line of its own again.
    log.Refused("198.51.100.7", 429, "refused later", start + 70s);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[4], "refused later");
    log.Flush(start + 71s, /*final=*/true);
    EXPECT_EQ(lines.size(), 5u) << "nothing left to sum";
}

TEST(RefusalLogTest, AFloodFromManyAddressesWritesABoundedNumberOfLines) {
    std::vector<std::string> lines;
    RefusalLog log([&](const std::string& line) { lines.push_back(line); });
    const auto start = RefusalLog::Clock::now();
    // Every address is new and all 20000 refusals fall within 20 s, so one line per address would
    // be no bound; only 100 are written as they happen.
    for (int i = 0; i < 20000; ++i) log.Refused(std::to_string(i) + "a", 429, "refused", start + i * 1ms);
    EXPECT_EQ(lines.size(), 100u);
    // Leaves only the sums from the flush to be counted below.
    lines.clear();
    log.Flush(start + 1h, /*final=*/true);
    EXPECT_LE(lines.size(), 1001u);
    long counted = 0;
    // Reads the number after "refused " and stops at the next word; a line without a number there
    // would throw and fail the test.
    for (const auto& line : lines) counted += std::stol(line.substr(std::string("refused ").size()));
    EXPECT_EQ(counted, 20000 - 100) << "every refusal not written as it happened is counted in a sum";
    // The last line pools addresses that have no line of their own.
    EXPECT_NE(lines.back().find("other addresses"), std::string::npos);
}

}  // namespace
