// The same-picture game on its real template, played through taps on its cards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/AnswerFeedback.h"
#include "game/core/GameHelper.h"
#include "game/games/g10_same_picture/SamePictureGame.h"
#include "game/games/g10_same_picture/SamePictureTemplate.h"
#include "game/modes/SurvivalMode.h"
#include "game/modes/IqTestMode.h"
#include "game/support/GameTest.h"
#include "game/support/ModeStandIns.h"
#include "support/World.h"

namespace {

using game::SamePictureGame;
using game::GameHelper;

constexpr float kDt = 0.125f;

class SamePictureGameTest : public gametest::GameTest {
protected:
    // Dealing takes some frames, so the wait looks for pictures on both the sample and card 0. The
    // extra frame at the end means a little of the time limit may already be gone when a test
    // begins.
    void StartGame(int difficulty) {
        GameHelper::difficulty = difficulty;
        world.NewScene("G10", [](engine::Scene&) { game::BuildSamePictureTemplate(nullptr); });
        modes = gametest::MakeModeStandIns();
        shapes = world.scene().FindObjectOfType<SamePictureGame>();
        ASSERT_NE(shapes, nullptr);
        ASSERT_TRUE(world.StepUntil([&] { return !shapes->SamplePicture().empty() && !shapes->CardPicture(0).empty(); }, 1, kDt));
        ASSERT_EQ(shapes->currentRepetition, 1);
        ASSERT_FALSE(shapes->stopped);
        world.Step(1, kDt);
    }
    engine::GameObject* Card(int k) { return shapes->cards[k]; }
    bool Enabled(int k) { return Card(k)->GetComponent<engine::Button>()->interactable(); }
    engine::Color Frame(int k) { return Card(k)->GetComponent<engine::RawImage>()->color(); }
    // Compares pictures instead of reading the game's own index, so it checks what the player
    // would see. It returns -1 when no card matches, which callers must not pass on to Card.
    int RightCard() {
        for (int k = 0; k < static_cast<int>(shapes->cards.size()); ++k) {
            if (shapes->CardPicture(k) == shapes->SamplePicture()) return k;
        }
        return -1;
    }
    // Relies on the sample being on the board exactly once: if card 0 is not the match it is
    // wrong, and if it is, card 1 must be wrong.
    int WrongCard() { return RightCard() == 0 ? 1 : 0; }

    testsupport::World world;
    gametest::ModeStandIns modes;
    SamePictureGame* shapes = nullptr;
};

TEST_F(SamePictureGameTest, DifficultySetsTimerAndBoardAndTheSampleIsOnTheBoardOnce) {
    struct Case {
        int difficulty;
        float time;
        int cards;
    };
    for (Case c : {Case{1, 20, 9}, Case{2, 15, 16}, Case{3, 10, 30}}) {
        SCOPED_TRACE(c.difficulty);
        // Three games run inside one test, so the statics left by the previous round are cleared
        // before the next difficulty is set.
        gametest::ResetGameState();
        StartGame(c.difficulty);
        EXPECT_EQ(shapes->timeLimit, c.time);
        ASSERT_EQ(static_cast<int>(shapes->cards.size()), c.cards);
        int matches = 0;
        // Each comparison adds 0 or 1, so a duplicate of the sample would give 2 and a missing one
        // 0.
        for (int k = 0; k < c.cards; ++k) matches += shapes->CardPicture(k) == shapes->SamplePicture();
        EXPECT_EQ(matches, 1);
    }
}

TEST_F(SamePictureGameTest, AWrongCardCostsEightSecondsAndStaysDisabledAndMarkedWrongUntilTheNextSample) {
    StartGame(3);
    const int wrong = WrongCard();
    ASSERT_TRUE(world.Tap(Card(wrong)));
    // An upper bound, because frames stepped in StartGame may have used some of the ten seconds
    // already.
    EXPECT_LE(shapes->timeLeft, 2.0f) << "ten seconds less eight";
    EXPECT_FALSE(Enabled(wrong));
    EXPECT_EQ(game::AnswerFeedback::ShownOn(Card(wrong)), game::AnswerFeedback::Kind::Wrong);
    EXPECT_FALSE(shapes->stopped) << "play goes on";
    const float left = shapes->timeLeft;
    world.Tap(Card(wrong));
    EXPECT_FLOAT_EQ(shapes->timeLeft, left) << "a disabled card takes no press";

    ASSERT_TRUE(world.Tap(Card(RightCard())));
    EXPECT_GT(game::IqTestMode::score, 0.5f);
    // The repetition number alone is not enough: the game must also have left its stopped state
    // before the new cards can be judged.
    ASSERT_TRUE(world.StepUntil([&] { return shapes->currentRepetition == 2 && !shapes->stopped; }, 3, kDt));
    for (int k = 0; k < 30; ++k) {
        EXPECT_TRUE(Enabled(k)) << k;
        EXPECT_EQ(Frame(k), engine::Color::White()) << k;
    }
}

// Two wrong cards take 2 x 8 = 16 seconds from at most 10, leaving -6 or less. The taps only lower
// the clock; the following frame notices it and stops the sample.
TEST_F(SamePictureGameTest, TwoWrongCardsAtTenSecondsEndTheSampleAtTheNextFrameWithoutPoints) {
    StartGame(3);
    int taps = 0;
    for (int k = 0; k < 30 && taps < 2; ++k) {
        if (shapes->CardPicture(k) == shapes->SamplePicture()) continue;
        ASSERT_TRUE(world.Tap(Card(k)));
        ++taps;
    }
    EXPECT_LT(shapes->timeLeft, 0);
    EXPECT_FALSE(shapes->loadingLayer->activeSelf());
    world.Step(1, kDt);
    EXPECT_TRUE(shapes->stopped);
    EXPECT_FALSE(shapes->loadingLayer->activeSelf()) << "the wrong answer is held first";
    world.StepSeconds(game::AnswerFeedback::kHold, kDt);
    EXPECT_TRUE(shapes->loadingLayer->activeSelf());
    EXPECT_EQ(game::IqTestMode::score, 0);
}

TEST_F(SamePictureGameTest, AWrongCardInSurvivalEndsTheRun) {
    GameHelper::survival = true;
    StartGame(2);
    ASSERT_TRUE(world.Tap(Card(WrongCard())));
    EXPECT_TRUE(shapes->stopped);
    EXPECT_EQ(modes.Called(), "SurvivalMode.FinishGame");
    EXPECT_EQ(game::SurvivalMode::score, 0);
}

TEST_F(SamePictureGameTest, TwoPoolEntriesOfOnePictureAreTheSameAnswer) {
    GameHelper::difficulty = 1;
    // The pool is replaced inside the scene builder, before any frame is stepped, so the game
    // deals from it. StartGame offers no place to do this.
    world.NewScene("G10", [](engine::Scene&) {
        engine::GameObject* root = game::BuildSamePictureTemplate(nullptr);
        // A pool of one picture only: every card shows it, so every card is right.
        root->GetComponent<SamePictureGame>()->cardPictures.assign(30, "apple");
    });
    modes = gametest::MakeModeStandIns();
    shapes = world.scene().FindObjectOfType<SamePictureGame>();
    ASSERT_TRUE(world.StepUntil([&] { return !shapes->CardPicture(0).empty(); }, 1, kDt));
    // RightCard would return 0 here because all pictures match, so the game's own index is used to
    // find a card it did not pick as the answer.
    const int other = shapes->rightCard == 0 ? 1 : 0;
    ASSERT_TRUE(world.Tap(Card(other)));
    EXPECT_GT(game::IqTestMode::score, 1.0f);
}

}  // namespace
