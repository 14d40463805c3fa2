// The picture-sequence game on its real template and its generated puzzles, played
// through taps on its cards.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameHelper.h"
#include "game/games/g00_iq/G0_IQ.h"
#include "game/games/g00_iq/G0_IQPictures.h"
#include "game/games/g00_iq/G0_IQTemplate.h"
#include "game/modes/TestGame.h"
#include "support/World.h"
#include "game/support/GameState.h"
#include "game/support/ModeStandIns.h"

namespace {

using game::G0_IQ;
using game::GameHelper;
using game::TestGame;

// An eighth of a second is exact in binary, so adding up frame times brings no rounding error into
// the clock checks.
constexpr float kDt = 0.125f;

class G0_IQTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // A function-local static runs its initialiser once per process, so the pictures are
        // registered a single time however many tests use this fixture.
        static const bool registered = [] {
            game::RegisterG0Pictures();
            return true;
        }();
        (void)registered;
    }

    // Loads a scene with the game and the mode stand-ins and runs it to its first board.
    void StartGame() {
        world.NewScene("G0", [](engine::Scene&) { game::BuildG0_IQTemplate(nullptr); });
        modes = gametest::MakeModeStandIns();
        iq = world.scene().FindObjectOfType<G0_IQ>();
        ASSERT_NE(iq, nullptr);
        ASSERT_TRUE(NextBoard());
    }
    // Runs frames until the board of the next puzzle is shown.
    bool NextBoard() {
        // LEVEL is read before any frame runs and must then rise by exactly one, so call this
        // while the old board is still current. If it is called after LEVEL has moved on, it waits
        // for the board after the wanted one. It returns false when the limit runs out.
        const int level = iq->LEVEL;
        return world.StepUntil([&] { return iq->LEVEL == level + 1 && !iq->STOP_GAME; }, 5, kDt);
    }
    engine::GameObject* Card(int k) { return iq->board->GetChild(k); }
    std::string PictureOf(int k) { return Card(k)->GetComponentInChildren<engine::Image>()->SpriteName(); }
    bool Interactable(int k) { return Card(k)->GetComponent<engine::Button>()->interactable(); }
    // The answer pictures are named after their puzzle with /1 to /6 added, and /1 is the right
    // one wherever it was dealt. Returns -1 if no card shows it.
    int RightCard() {
        for (int k = 0; k < 6; ++k) {
            const std::string name = PictureOf(k);
            if (name.size() >= 2 && name.substr(name.size() - 2) == "/1") return k;
        }
        return -1;
    }
    // Goes through the cards in board order and passes over the right one and those already
    // disabled, so a call after a wrong press finds a fresh card. The skip count drops only on
    // cards that qualify: with the right answer on card 1 and a skip of 1, card 0 uses up the skip
    // and card 2 is returned.
    int WrongCard(int skip = 0) {
        for (int k = 0; k < 6; ++k) {
            if (k != RightCard() && Interactable(k) && skip-- == 0) return k;
        }
        return -1;
    }

    testsupport::World world;
    gametest::ModeStandIns modes;
    G0_IQ* iq = nullptr;
};

TEST_F(G0_IQTest, PressesOnADisabledCardOrDuringThePauseDoNothing) {
    StartGame();
    const int wrong = WrongCard();
    ASSERT_TRUE(world.Tap(Card(wrong)));
    // A wrong press takes 20 seconds from the 40 of this difficulty. The value is exact because no
    // frame has run since the board was shown.
    ASSERT_FLOAT_EQ(iq->timeLeft, 20);
    ASSERT_FALSE(Interactable(wrong));
    EXPECT_EQ(Card(wrong)->GetComponent<engine::RawImage>()->color(), GameHelper::colorFallo);

    world.Tap(Card(wrong));
    EXPECT_FLOAT_EQ(iq->timeLeft, 20) << "a disabled card takes no press";

    // The points come from the bar, still full: not from the 20 s left.
    ASSERT_TRUE(world.Tap(Card(RightCard())));
    EXPECT_FLOAT_EQ(TestGame::SCORE, 1.5f);
    ASSERT_TRUE(iq->STOP_GAME);

    // Before the cover shows, another card can still be reached, but the game ignores it.
    const int other = WrongCard();
    ASSERT_TRUE(world.Tap(Card(other)));
    EXPECT_TRUE(Interactable(other));
    EXPECT_FLOAT_EQ(iq->timeLeft, 20);
    world.StepSeconds(0.5f, kDt);
    ASSERT_TRUE(iq->loadingLayer->activeSelf());
    // The handler is called directly because the loading layer now covers the cards. This tests
    // the game's own check of STOP_GAME rather than the cover.
    iq->OnClickCarta(other);
    EXPECT_TRUE(Interactable(other));
    EXPECT_FLOAT_EQ(TestGame::SCORE, 1.5f);

    ASSERT_TRUE(NextBoard());
    for (int k = 0; k < 6; ++k) {
        EXPECT_TRUE(Interactable(k)) << k;
        EXPECT_EQ(Card(k)->GetComponent<engine::RawImage>()->color(), engine::Color::White()) << k;
    }
}

TEST_F(G0_IQTest, TwentySecondsAWrongAnswerAgainstFortySecondsOrSixtyAtEasy) {
    struct Case {
        int dificultad;
        float seconds;
        int wrongsToTimeOut;
    };
    // Each wrong answer costs 20 seconds, so 60 seconds last for three of them and 40 for two.
    for (Case c : {Case{1, 60, 3}, Case{2, 40, 2}, Case{3, 40, 2}}) {
        SCOPED_TRACE(c.dificultad);
        // SetUp ran once for the whole test, so each pass clears the score and settings of the one
        // before. The difficulty is set after this reset and before the scene is built.
        gametest::ResetGameState();
        GameHelper::DIFICULTAD = c.dificultad;
        StartGame();
        EXPECT_EQ(iq->TIME_PROGRESS_BAR, c.seconds);
        EXPECT_FLOAT_EQ(iq->timeLeft, c.seconds);
        for (int n = 1; n <= c.wrongsToTimeOut; ++n) {
            SCOPED_TRACE(n);
            ASSERT_TRUE(world.Tap(Card(WrongCard())));
            // The press just lowers the clock. Running out is noticed in the next frame, so one
            // has to run before the stop flag is read.
            world.Step(1, kDt);
            const bool timedOut = n == c.wrongsToTimeOut;
            EXPECT_EQ(iq->STOP_GAME, timedOut);
            EXPECT_EQ(iq->loadingLayer->activeSelf(), timedOut);
        }
        // The clock is already full again while the cover is shown, before the next board appears.
        EXPECT_FLOAT_EQ(iq->timeLeft, c.seconds);
        EXPECT_EQ(TestGame::SCORE, 0);
        EXPECT_EQ(iq->ACTUAL_REPETITION, 1);
        ASSERT_TRUE(NextBoard());
        EXPECT_EQ(iq->ACTUAL_REPETITION, 2);
    }
}

TEST_F(G0_IQTest, InSurvivalTheFirstWrongAnswerEndsTheGameAfterItsFeedback) {
    GameHelper::SURVIVOR = true;
    StartGame();
    const int wrong = WrongCard();
    ASSERT_TRUE(world.Tap(Card(wrong)));
    // No frame has run since the tap, so survival ends within the press itself, unlike a time-out.
    EXPECT_TRUE(iq->STOP_GAME);
    EXPECT_EQ(modes.Called(), "SurvivalGame.FinishGame");
    EXPECT_EQ(Card(wrong)->GetComponent<engine::RawImage>()->color(), GameHelper::colorFallo);
    EXPECT_TRUE(Card(wrong)->Find("markWrong")->activeSelf());

    world.StepSeconds(3, kDt);
    EXPECT_EQ(iq->LEVEL, 1) << "no further puzzle";
    EXPECT_EQ(game::SurvivalGame::SCORE, 0);
}

TEST_F(G0_IQTest, PracticeShowsSixDifferentPuzzlesWithTheAnswerOnARandomCard) {
    GameHelper::PRACTICE = true;
    StartGame();
    ASSERT_EQ(iq->TOTAL_REPETITIONS, 6);
    std::set<std::string> puzzles;
    std::set<int> rightCards;
    for (int rep = 1; rep <= 6; ++rep) {
        SCOPED_TRACE(rep);
        // StartGame has already brought up the first board, so waiting for another here would skip
        // a puzzle.
        if (rep > 1) {
            ASSERT_TRUE(NextBoard());
        }
        const std::string puzzle = iq->cartaBase->GetChild(0)->GetComponent<engine::Image>()->SpriteName();
        puzzles.insert(puzzle);
        std::set<std::string> answers;
        for (int k = 0; k < 6; ++k) answers.insert(PictureOf(k));
        // Comparing sets ignores which card holds which answer, yet still fails on a repeated
        // picture, since six cards must give six names.
        EXPECT_EQ(answers, (std::set<std::string>{puzzle + "/1", puzzle + "/2", puzzle + "/3", puzzle + "/4",
                                                  puzzle + "/5", puzzle + "/6"}));
        const int right = RightCard();
        rightCards.insert(right);
        ASSERT_TRUE(world.Tap(Card(right)));
    }
    EXPECT_EQ(puzzles.size(), 6u);
    // Random places may repeat, so two different cards among the six boards are enough.
    EXPECT_GT(rightCards.size(), 1u) << "the right answer moves between cards";
    ASSERT_TRUE(world.StepUntil([&] { return !modes.Called().empty(); }, 5, kDt));
    EXPECT_EQ(modes.Called(), "PracticeGame.FinishGame");
    // One slot per repetition: six solved puzzles give six ones, and the last four slots stay 0.
    const std::array<int, 10> marks{1, 1, 1, 1, 1, 1, 0, 0, 0, 0};
    EXPECT_EQ(GameHelper::PRACTICE_GAMES_RESULT, marks);
}

}  // namespace
