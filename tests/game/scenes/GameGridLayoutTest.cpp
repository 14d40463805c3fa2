// Where the practice menu's cards go, for any number of games on any canvas: inside the
// area, apart from one another, no smaller than readable, and on pages only when they
// must be.
#include "game/scenes/GameGridLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::GameGridLayout;

constexpr engine::Vec2 kCard{144, 180}, kGap{16, 20};

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    constexpr float kTouch = 0.01f;
    return a.x + kTouch < b.xMax() && b.x + kTouch < a.xMax() && a.y + kTouch < b.yMax() && b.y + kTouch < a.yMax();
}

bool Inside(const engine::Rect& r, const engine::Rect& area) {
    constexpr float kSlack = 0.01f;
    return r.x >= area.x - kSlack && r.y >= area.y - kSlack && r.xMax() <= area.xMax() + kSlack && r.yMax() <= area.yMax() + kSlack;
}

TEST(GameGridLayoutTest, CardsStayInTheAreaApartAndReadableForAnyCount) {
    const engine::Rect areas[] = {{88, 140, 1104, 540}, {88, 140, 1104, 780}, {88, 140, 1504, 540}, {88, 140, 1104, 2095}};
    for (const engine::Rect& area : areas) {
        for (int count : {1, 2, 7, 13, 14, 15, 21, 28, 40, 64, 99}) {
            SCOPED_TRACE(std::to_string(count) + " games in " + std::to_string(area.width) + " x " + std::to_string(area.height));
            const GameGridLayout layout = GameGridLayout::Arrange(count, area, kCard, kGap);
            ASSERT_EQ(static_cast<int>(layout.cards.size()), count);
            EXPECT_GE(layout.scale, GameGridLayout::kMinScale);
            EXPECT_LE(layout.scale, GameGridLayout::kMaxScale);
            std::vector<int> onPage(layout.pages, 0);
            for (int i = 0; i < count; ++i) {
                const GameGridLayout::Card& card = layout.cards[i];
                ASSERT_GE(card.page, 0);
                ASSERT_LT(card.page, layout.pages);
                ++onPage[card.page];
                EXPECT_TRUE(Inside(card.rect, area)) << "card " << i;
                EXPECT_NEAR(card.rect.width, kCard.x * layout.scale, 0.01f);
                if (layout.pages > 1) {
                    EXPECT_FALSE(Overlap(card.rect, layout.pager)) << "card " << i << " covers the page buttons";
                }
                for (int j = 0; j < i; ++j) {
                    if (layout.cards[j].page == card.page) {
                        EXPECT_FALSE(Overlap(card.rect, layout.cards[j].rect)) << i << " and " << j;
                    }
                }
                // Reading order: a later card on the same page is further right or further down.
                if (i > 0 && layout.cards[i - 1].page == card.page) {
                    const engine::Rect& before = layout.cards[i - 1].rect;
                    EXPECT_TRUE(card.rect.x > before.x || card.rect.y > before.y) << "card " << i;
                }
            }
            // Every page but the last holds as many; the last is short by fewer than the pages.
            for (int n : onPage) {
                EXPECT_LT(onPage.front() - n, layout.pages) << "pages are filled evenly";
            }
            if (layout.pages > 1) {
                EXPECT_TRUE(Inside(layout.pager, area));
            }
        }
    }
}

TEST(GameGridLayoutTest, FourteenGamesAtSixteenByNineKeepTheirTwoRowsOfSevenAtFullSize) {
    const GameGridLayout layout = GameGridLayout::Arrange(14, {88, 140, 1104, 540}, kCard, kGap);
    EXPECT_EQ(layout.columns, 7);
    EXPECT_EQ(layout.rows, 2);
    EXPECT_EQ(layout.pages, 1);
    EXPECT_FLOAT_EQ(layout.scale, 1.0f);
    EXPECT_EQ(layout.cards[0].rect, (engine::Rect{88, 220, 144, 180}));
    EXPECT_EQ(layout.cards[13].rect, (engine::Rect{1048, 420, 144, 180}));
}

TEST(GameGridLayoutTest, AShortLastRowIsCentredAndFullRowsArePreferred) {
    // Fifteen fill three rows of five rather than leaving one card alone in a third row.
    const GameGridLayout fifteen = GameGridLayout::Arrange(15, {88, 140, 1104, 540}, kCard, kGap);
    EXPECT_EQ(fifteen.columns, 5);
    EXPECT_EQ(fifteen.rows, 3);
    // Sixteen in five columns: the one card of the last row sits under the middle card.
    const GameGridLayout sixteen = GameGridLayout::Arrange(16, {88, 140, 1104, 2095}, kCard, kGap);
    const engine::Rect last = sixteen.cards[15].rect;
    const engine::Rect middle = sixteen.cards[(sixteen.columns - 1) / 2].rect;
    if (sixteen.columns % 2 == 1) {
        EXPECT_FLOAT_EQ(last.center().x, middle.center().x);
    }
    EXPECT_NEAR(last.center().x, 88 + 1104 / 2.0f, 0.01f);
}

TEST(GameGridLayoutTest, ManyGamesGoOnPagesOfCardsAtReadableSize) {
    const GameGridLayout layout = GameGridLayout::Arrange(99, {88, 140, 1104, 540}, kCard, kGap);
    EXPECT_GT(layout.pages, 1);
    EXPECT_GE(layout.scale, 1.0f) << "a page holds what fits at full size";
    EXPECT_GT(layout.pager.height, 0);
    EXPECT_EQ(layout.cards.front().page, 0);
    EXPECT_EQ(layout.cards.back().page, layout.pages - 1);
    EXPECT_TRUE(GameGridLayout::Arrange(0, {0, 0, 100, 100}, kCard, kGap).cards.empty());
}

}  // namespace
