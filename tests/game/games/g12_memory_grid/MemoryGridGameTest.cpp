// The memory grid on its real template: the marks, the untimed look, taps that count once.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "game/core/GameHelper.h"
#include "game/games/g12_memory_grid/MemoryGridGame.h"
#include "game/games/g12_memory_grid/MemoryGridTemplate.h"
#include "game/games/g12_memory_grid/MemoryGridRules.h"
#include "game/modes/SurvivalMode.h"
#include "game/modes/IqTestMode.h"
#include "game/support/GameTest.h"
#include "game/support/ModeStandIns.h"
#include "support/World.h"

namespace {

using game::MemoryGridGame;
using game::GameHelper;

// Runs the memory grid through its two phases: a look at the marks, during which the game is
// stopped and the clock stands still, and then timed play. StartGame leaves the grid in the look,
// and tests that tap for a result call WaitForPlay first. Card indices come from the game's own
// marks, split into marked and plain, and taps are checked against the clock, the count of right
// answers and the static score. A separate test covers the colour comparison for marks.
constexpr float kDt = 0.05f;

class MemoryGridGameTest : public gametest::GameTest {
protected:
    // Uses whatever difficulty and survival setting the statics hold, so tests set them
    // beforehand. A failed assertion in here returns from this helper only, not from the test.
    void StartGame() {
        world.NewScene("G12", [](engine::Scene&) { game::BuildMemoryGridTemplate(nullptr); });
        modes = gametest::MakeModeStandIns();
        memory = world.scene().FindObjectOfType<MemoryGridGame>();
        ASSERT_NE(memory, nullptr);
        world.Step(1, kDt);
        ASSERT_EQ(memory->currentRepetition, 1);
    }
    void WaitForPlay() { ASSERT_TRUE(world.StepUntil([&] { return !memory->stopped; }, 6, kDt)); }
    // Returns indices in ascending order, and the two calls with true and false together cover the
    // whole board without overlap.
    std::vector<int> Cards(bool marked) {
        std::vector<int> out;
        for (int i = 0; i < static_cast<int>(memory->cards.size()); ++i) {
            if (memory->IsMarked(i) == marked) out.push_back(i);
        }
        return out;
    }
    // The result matters only where a tap should land; tests ignore it for cards that are disabled
    // or not yet open to play.
    bool Tap(int i) { return world.Tap(memory->cards[i]); }

    testsupport::World world;
    gametest::ModeStandIns modes;
    MemoryGridGame* memory = nullptr;
};

TEST_F(MemoryGridGameTest, EachDifficultyMarksItsShareOfTheCards) {
    struct Case {
        int difficulty, cards, marked;
    };
    // Easy marks a third of its cards, the other two levels half: 3 of 9, 8 of 16 and 12 of 24.
    for (Case c : {Case{1, 9, 3}, Case{2, 16, 8}, Case{3, 24, 12}}) {
        SCOPED_TRACE(c.difficulty);
        GameHelper::difficulty = c.difficulty;
        StartGame();
        world.Step(1, kDt);
        EXPECT_EQ(memory->cards.size(), static_cast<size_t>(c.cards));
        EXPECT_EQ(Cards(true).size(), static_cast<size_t>(c.marked));
        EXPECT_EQ(memory->timeLimit, 20);
    }
}

TEST_F(MemoryGridGameTest, TheLookAtTheMarksIsNotTimedAndTakesNoTaps) {
    GameHelper::difficulty = 1;
    StartGame();
    world.Step(1, kDt);
    const std::vector<int> marked = Cards(true);
    ASSERT_EQ(marked.size(), 3u);
    EXPECT_TRUE(memory->cards[marked[0]]->Find("Image")->activeSelf()) << "the marks show first";

    // Four seconds falls late in the look: the marks are already hidden, but play has not opened
    // yet.
    world.StepSeconds(4.0f, kDt);
    EXPECT_TRUE(memory->stopped);
    EXPECT_FLOAT_EQ(memory->timeLeft, 20) << "the look is not counted";
    EXPECT_FALSE(memory->cards[marked[0]]->Find("Image")->activeSelf()) << "the marks are hidden by now";
    Tap(marked[0]);
    EXPECT_EQ(memory->rightAnswers, 0) << "a tap during the look is ignored";
    EXPECT_TRUE(memory->AutoplayMoves(true).empty());

    WaitForPlay();
    // The wait may notice the start of play a frame late, so up to two frames, 0.1 seconds, may be
    // missing from the 20.
    EXPECT_NEAR(memory->timeLeft, 20, 2 * kDt);
}

TEST_F(MemoryGridGameTest, EveryTappedCardCountsOnceAndTheLastMarkScores) {
    GameHelper::difficulty = 1;
    StartGame();
    WaitForPlay();
    const std::vector<int> marked = Cards(true);
    const std::vector<int> plain = Cards(false);

    ASSERT_TRUE(Tap(marked[0]));
    EXPECT_EQ(memory->rightAnswers, 1);
    EXPECT_FALSE(memory->stopped);
    EXPECT_FALSE(memory->cards[marked[0]]->GetComponent<engine::Button>()->interactable());
    Tap(marked[0]);
    EXPECT_EQ(memory->rightAnswers, 1) << "a found card is disabled";

    // Taken just before the wrong tap so that both checks below measure from one value. Starting
    // from 19.9, the first tap leaves 14.9, and a repeat that counted would leave 9.9.
    const float before = memory->timeLeft;
    ASSERT_TRUE(Tap(plain[0]));
    EXPECT_FLOAT_EQ(memory->timeLeft, before - 5);
    EXPECT_FALSE(memory->cards[plain[0]]->GetComponent<engine::Button>()->interactable());
    Tap(plain[0]);
    EXPECT_FLOAT_EQ(memory->timeLeft, before - 5) << "a wrong card costs once";

    ASSERT_TRUE(Tap(marked[1]));
    EXPECT_EQ(game::IqTestMode::score, 0) << "no points before the last mark";
    ASSERT_TRUE(Tap(marked[2]));
    // Easy has three marks, so the third one found ends the grid without waiting for the clock.
    EXPECT_TRUE(memory->stopped);
    EXPECT_GT(game::IqTestMode::score, 0.5f);
    EXPECT_LE(game::IqTestMode::score, 1.5f);
}

TEST_F(MemoryGridGameTest, FourWrongTapsAtEasyUseUpTheTimeAndTheGameGoesOn) {
    GameHelper::difficulty = 1;
    StartGame();
    WaitForPlay();
    const std::vector<int> plain = Cards(false);
    // Four taps at 5 seconds each use the full limit of 20, so nothing can be left even if play
    // has only just begun.
    for (int k = 0; k < 4; ++k) ASSERT_TRUE(Tap(plain[k]));
    EXPECT_LE(memory->timeLeft, 0);
    world.Step(1, kDt);
    EXPECT_TRUE(memory->stopped) << "the grid times out at the next frame";
    ASSERT_TRUE(world.StepUntil([&] { return memory->currentRepetition == 2; }, 3, kDt));
    EXPECT_EQ(game::IqTestMode::score, 0);
}

// Unlike a wrong card in the picture games, running out of time does not finish the survival run.
// The first time-out calls no mode at all; the second one hands over to the next game.
TEST_F(MemoryGridGameTest, ATimeOutInSurvivalGoesOnToTheNextGridAndThenTheNextGame) {
    GameHelper::survival = true;
    StartGame();
    WaitForPlay();
    // The 25 seconds leave room for the whole 20-second limit and the change to the next grid.
    ASSERT_TRUE(world.StepUntil([&] { return memory->currentRepetition == 2; }, 25, kDt));
    EXPECT_EQ(modes.Called(), "");
    WaitForPlay();
    ASSERT_TRUE(world.StepUntil([&] { return !modes.Called().empty(); }, 25, kDt));
    EXPECT_EQ(modes.Called(), "SurvivalMode.NextGame");
}

TEST(MemoryGridRulesTest, AMarkCountsWhenItIsTheMarkColourWithinRoundingOnly) {
    const engine::Color selected = engine::Color::Hex(0xFF9F43);
    EXPECT_TRUE(game::MemoryGridRules::IsMarkColour(selected, selected));
    // A shift of 0.000001 is far below one colour step, 1/255 or about 0.004, so it counts as
    // rounding.
    EXPECT_TRUE(game::MemoryGridRules::IsMarkColour({selected.r + 1e-6f, selected.g, selected.b, 1}, selected));
    EXPECT_FALSE(game::MemoryGridRules::IsMarkColour(engine::Color::White(), selected));
    // The mark colour is 255, 159, 67, so only red differs here, by a single step.
    EXPECT_FALSE(game::MemoryGridRules::IsMarkColour(engine::Color::RGBA8(254, 159, 67), selected)) << "one step of 255 is another colour";
    // Alpha is part of the comparison, so a half-transparent mark colour does not count.
    EXPECT_FALSE(game::MemoryGridRules::IsMarkColour(selected.WithAlpha(0.5f), selected));
}

}  // namespace
