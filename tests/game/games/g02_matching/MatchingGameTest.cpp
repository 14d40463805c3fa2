// The matching game on its real template, played through taps on its two zones.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/AnswerFeedback.h"
#include "game/core/GameHelper.h"
#include "game/games/g02_matching/MatchingGame.h"
#include "game/games/g02_matching/MatchingTemplate.h"
#include "game/modes/SurvivalMode.h"
#include "game/modes/IqTestMode.h"
#include "game/support/GameTest.h"
#include "game/support/ModeStandIns.h"
#include "support/World.h"

namespace {

using game::MatchingGame;
using game::GameHelper;

constexpr float kDt = 0.125f;

// StartGame has to come first in each test, after any mode flag is set, since the other helpers
// read the board through `match`.
class MatchingGameTest : public gametest::GameTest {
protected:
    // Sets the difficulty before building the scene, then steps until a common picture has been
    // chosen. A failed ASSERT leaves only this helper, not the test that called it.
    void StartGame(int difficulty) {
        GameHelper::difficulty = difficulty;
        world.NewScene("G2", [](engine::Scene&) { game::BuildMatchingTemplate(nullptr); });
        modes = gametest::MakeModeStandIns();
        match = world.scene().FindObjectOfType<MatchingGame>();
        ASSERT_NE(match, nullptr);
        ASSERT_TRUE(world.StepUntil([&] { return !match->commonPicture.empty(); }, 1, kDt));
        world.Step(1, kDt);
        ASSERT_EQ(match->currentRepetition, 1);
    }
    // Waits for the given board to be in play. Both conditions matter: the previous board ends
    // with `stopped` set, and the cards may be tapped only once it has cleared.
    void NextBoard(int repetition) {
        ASSERT_TRUE(world.StepUntil([&] { return match->currentRepetition == repetition && !match->stopped; }, 3, kDt));
        world.Step(1, kDt);
    }
    // The cards of zone A that do not show the common picture.
    std::vector<int> WrongInA() {
        std::vector<int> out;
        for (int k = 0; k < match->cardsPerZone; ++k) {
            if (match->CardPicture(match->zoneA, k) != match->commonPicture) out.push_back(k);
        }
        return out;
    }

    testsupport::World world;
    gametest::ModeStandIns modes;
    MatchingGame* match = nullptr;
};

TEST_F(MatchingGameTest, EitherCopyOfTheCommonPictureScores) {
    GameHelper::practice = true;
    StartGame(1);
    // The pair holds an index into zone A and then one into zone B. `auto` copies it, so these two
    // keep board 1's positions.
    auto [cardA, cardB] = match->commonCards;
    EXPECT_EQ(match->CardPicture(match->zoneA, cardA), match->commonPicture);
    EXPECT_EQ(match->CardPicture(match->zoneB, cardB), match->commonPicture);
    ASSERT_TRUE(world.Tap(match->CardOf(match->zoneA, cardA)));
    EXPECT_TRUE(match->stopped);
    EXPECT_EQ(GameHelper::practiceRoundsSolved[0], 1);

    NextBoard(2);
    // The pair is read afresh from the game, because board 2 has its own common cards and `cardB`
    // still belongs to board 1.
    ASSERT_TRUE(world.Tap(match->CardOf(match->zoneB, match->commonCards.second)));
    EXPECT_TRUE(match->stopped);
    EXPECT_EQ(GameHelper::practiceRoundsSolved[1], 1);
}

TEST_F(MatchingGameTest, TheHardestZonesShowTwentyThreeDifferentPicturesOneOfThemTwice) {
    StartGame(3);
    // A multiset keeps repeats, so it can tell how often a picture is shown, while the set built
    // from it below counts the different ones.
    std::multiset<std::string> shown;
    for (auto* zone : {match->zoneA, match->zoneB}) {
        for (int k = 0; k < 12; ++k) shown.insert(match->CardPicture(zone, k));
    }
    // Two zones of 12 make 24 cards, so 23 different pictures mean exactly one repeat. The next
    // check shows that the repeated one is the common picture.
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), 23u);
    EXPECT_EQ(shown.count(match->commonPicture), 2u);
}

TEST_F(MatchingGameTest, ThreeWrongCardsAtNormalTimeOutAtTheNextFrame) {
    StartGame(2);
    // The list is taken once and its first three entries are used, because each wrong card stops
    // taking presses after its tap.
    const std::vector<int> wrong = WrongInA();
    const float start = match->timeLeft;
    ASSERT_TRUE(world.Tap(match->CardOf(match->zoneA, wrong[0])));
    EXPECT_FLOAT_EQ(match->timeLeft, start - 10);
    EXPECT_FALSE(match->CardOf(match->zoneA, wrong[0])->GetComponent<engine::Button>()->interactable());
    ASSERT_TRUE(world.Tap(match->CardOf(match->zoneA, wrong[1])));
    ASSERT_TRUE(world.Tap(match->CardOf(match->zoneA, wrong[2])));
    // At 10 a tap the three presses take 30 off the clock, more than the round starts with. The
    // round is still open at this point, since the time-out is handled in the next frame and not
    // in the press.
    EXPECT_LT(match->timeLeft, 0);
    EXPECT_FALSE(match->stopped);
    world.Step(1, kDt);
    EXPECT_TRUE(match->stopped);
    EXPECT_FALSE(match->loadingLayer->activeSelf()) << "the wrong answer is held first";
    // The loading layer covers the board only after the feedback has been held for `kHold`, so the
    // player gets to see the wrong answer.
    world.StepSeconds(game::AnswerFeedback::kHold, kDt);
    EXPECT_TRUE(match->loadingLayer->activeSelf());
    EXPECT_EQ(game::IqTestMode::score, 0);
}

TEST_F(MatchingGameTest, AWrongCardIsMarkedWrongUntilTheNextBoardAndCostsFiveSecondsAtEasy) {
    StartGame(1);
    const int wrong = WrongInA()[0];
    const float start = match->timeLeft;
    ASSERT_TRUE(world.Tap(match->CardOf(match->zoneA, wrong)));
    // The penalty depends on the difficulty: 5 here, against 10 in the test at difficulty 2.
    EXPECT_FLOAT_EQ(match->timeLeft, start - 5);
    EXPECT_EQ(game::AnswerFeedback::ShownOn(match->CardOf(match->zoneA, wrong)), game::AnswerFeedback::Kind::Wrong);
    // The round survives the wrong press, so the right card can still be tapped. Zone A now
    // carries one mark of each kind, which the next board has to clear.
    ASSERT_TRUE(world.Tap(match->CardOf(match->zoneA, match->commonCards.first)));
    EXPECT_EQ(game::AnswerFeedback::ShownOn(match->CardOf(match->zoneA, match->commonCards.first)), game::AnswerFeedback::Kind::Right);

    NextBoard(2);
    // Both taps were in zone A, so going through all its cards covers the two marked ones wherever
    // they were. A card without a mark gives nullopt, and the card disabled by the wrong press
    // must take presses again.
    for (int k = 0; k < match->cardsPerZone; ++k) {
        EXPECT_EQ(game::AnswerFeedback::ShownOn(match->CardOf(match->zoneA, k)), std::nullopt) << k;
        EXPECT_TRUE(match->CardOf(match->zoneA, k)->GetComponent<engine::Button>()->interactable()) << k;
    }
}

TEST_F(MatchingGameTest, AWrongCardInSurvivalEndsTheRun) {
    GameHelper::survival = true;
    StartGame(2);
    // One wrong card is enough: no penalty has to run the clock down first, and the run is handed
    // to the survival mode's finish.
    ASSERT_TRUE(world.Tap(match->CardOf(match->zoneA, WrongInA()[0])));
    EXPECT_TRUE(match->stopped);
    EXPECT_EQ(modes.Called(), "SurvivalMode.FinishGame");
}

}  // namespace
