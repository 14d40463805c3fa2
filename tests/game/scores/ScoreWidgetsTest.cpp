// How the score tables write a score: two decimals in the separator of the player's
// language, online texts alike, and a dash for a row with no score.
#include "game/scores/ScoreWidgets.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/core/LocalizationText.h"
#include "support/World.h"

namespace {

using game::FormatScore;
using game::FormatScoreText;
using game::LocalizationText;

class ScoreWidgetsTest : public ::testing::Test {
protected:
    void TearDown() override { LocalizationText::ResetForTests(); }
};

TEST_F(ScoreWidgetsTest, ScoresHaveTwoDecimalsInTheLanguagesSeparator) {
    struct Case {
        const char* language;
        float points;
        const char* text;
    };
    const Case cases[] = {
        {"EN", 37.443336f, "37.44"}, {"AL", 37.443336f, "37,44"}, {"RU", 172.8f, "172,80"}, {"FR", 0.5f, "0,50"},
        {"TU", 40.0f, "40,00"},      {"JA", 12.5f, "12.50"},       {"EG", 99.999f, "100.00"}, {"IN", 8.0f, "8.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        LocalizationText::SetLanguage(c.language);
        EXPECT_EQ(FormatScore(c.points), c.text);
    }
}

TEST_F(ScoreWidgetsTest, OnlineTextsAreFormattedLikeLocalScoresAndOtherTextIsKept) {
    LocalizationText::SetLanguage("AL");
    EXPECT_EQ(FormatScoreText("150.5"), "150,50");
    EXPECT_EQ(FormatScoreText("90"), "90,00");
    for (const char* odd : {"", "abc", "12x", "inf"}) EXPECT_EQ(FormatScoreText(odd), odd);
}

TEST_F(ScoreWidgetsTest, EmptyLocalPositionsShowNoScoreAndSavedOnesShowTheirPoints) {
    testsupport::World world;
    world.NewScene("Rows");
    engine::GameObject* list = game::BuildScoreList(nullptr, "list", {0.5f, 0.5f}, {0, 0}, {520, 520});
    std::vector<game::LocalScoreTable::Entry> entries(10);
    entries[0] = {61.25f, "Ana"};
    entries[1] = {0.5f, ""};  // a saved score always has points; its name is never empty in practice
    game::FillLocalRows(list, entries);
    auto cell = [&](int row, const char* column) {
        return list->GetChild(row)->Find(column)->GetComponent<engine::Text>()->text();
    };
    EXPECT_EQ(cell(0, "Points"), "61.25");
    EXPECT_EQ(cell(1, "Points"), "0.50");
    for (int row = 2; row < 10; ++row) {
        EXPECT_EQ(cell(row, "Position"), std::to_string(row + 1));
        EXPECT_EQ(cell(row, "Points"), game::kNoScore) << row;
    }
}

}  // namespace
