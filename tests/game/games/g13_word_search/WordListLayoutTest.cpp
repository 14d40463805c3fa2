// The word list's rows and the clock's text.
#include <gtest/gtest.h>

#include "game/games/g13_word_search/WordListLayout.h"

namespace {

using game::wordsearch::ClockText;
using game::wordsearch::WordListLayout;

TEST(WordListLayoutTest, SpreadsTheEntriesOverRowsOfAboutEqualWidth) {
    WordListLayout layout;
    layout.spacing = 10;
    layout.rows = 2;
    const std::vector<WordListLayout::Entry> entries{{100, 30}, {80, 32}, {60, 30}, {40, 30}, {20, 30}};
    EXPECT_FLOAT_EQ(layout.RowPreferredWidth(entries), 170);
    const auto placed = layout.Place(entries, 0, 0);
    // The first row takes two entries (x reaches 200), the second the other three, one
    // entry height (of the second) and a gap lower.
    const float xs[] = {0, 110, 0, 70, 120};
    const float ys[] = {0, 0, 42, 42, 42};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(placed[i].x, xs[i]) << i;
        EXPECT_FLOAT_EQ(placed[i].y, ys[i]) << i;
    }
    EXPECT_FLOAT_EQ(layout.Width(entries), 200);
    EXPECT_FLOAT_EQ(layout.Height(entries), 30 * 2 + 10);

    // Padding and a centred alignment move the start as for content of no size.
    layout.padding = {5, 5, 8, 0};
    layout.alignX = 0.5f;
    const auto centred = layout.Place(entries, 210, 100);
    EXPECT_FLOAT_EQ(centred[0].x, 105);
    EXPECT_FLOAT_EQ(centred[0].y, 8);
    EXPECT_FLOAT_EQ(centred[2].x, 105);
    // A hidden entry (no size) still adds the spacing.
    WordListLayout one;
    one.spacing = 10;
    EXPECT_FLOAT_EQ(one.Width({{0, 0}, {50, 20}}), 70);
}

TEST(WordListLayoutTest, TheClockReadsMinutesAndTwoDigitSeconds) {
    const std::pair<int, const char*> cases[] = {{65, "1:05"}, {600, "10:00"}, {9, "0:09"}, {60, "1:00"}, {0, "0:00"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(ClockText(seconds), text) << seconds;
}

}  // namespace
