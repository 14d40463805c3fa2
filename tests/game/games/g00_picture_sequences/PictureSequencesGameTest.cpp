// The picture-sequence game on its real template and its generated puzzles, played
// through taps on its cards.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/AnswerFeedback.h"
#include "game/core/GameHelper.h"
#include "game/games/g00_picture_sequences/PictureSequencesGame.h"
#include "game/games/g00_picture_sequences/PuzzlePictures.h"
#include "game/games/g00_picture_sequences/PictureSequencesTemplate.h"
#include "game/modes/IqTestMode.h"
#include "support/World.h"
#include "game/support/GameTest.h"
#include "game/support/ModeStandIns.h"

namespace {

using game::PictureSequencesGame;
using game::AnswerFeedback;
using game::GameHelper;
using game::IqTestMode;

// One eighth of a second is exact in binary, so sums of frames can be compared with whole seconds.
constexpr float kDt = 0.125f;

// Plays the game through its scene: cards are addressed by their index on the board, and the right
// one is found by the name of its picture, since its place changes from board to board.
class PictureSequencesGameTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // A function-local static runs its initializer once per process, so the pictures are
        // registered before the first test and not again for the later ones.
        static const bool registered = [] {
            game::RegisterPuzzlePictures();
            return true;
        }();
        (void)registered;
    }

    // Loads a scene with the game and the mode stand-ins and runs it to its first board.
    void StartGame() {
        world.NewScene("G0", [](engine::Scene&) { game::BuildPictureSequencesTemplate(nullptr); });
        modes = gametest::MakeModeStandIns();
        // Looked up anew on each start, because a test may load several scenes and a pointer from
        // an earlier one must not be used.
        sequences = world.scene().FindObjectOfType<PictureSequencesGame>();
        ASSERT_NE(sequences, nullptr);
        ASSERT_TRUE(NextBoard());
    }
    // Runs frames until the board of the next puzzle is shown.
    bool NextBoard() {
        // The index goes from 0 to 1 with the first board, so StartGame can use this wait as well.
        // Waiting for `stopped` to clear makes sure that presses count again.
        const int level = sequences->puzzleIndex;
        return world.StepUntil([&] { return sequences->puzzleIndex == level + 1 && !sequences->stopped; }, 5, kDt);
    }
    engine::GameObject* Card(int k) { return sequences->board->GetChild(k); }
    std::string PictureOf(int k) { return Card(k)->GetComponentInChildren<engine::Image>()->SpriteName(); }
    bool Interactable(int k) { return Card(k)->GetComponent<engine::Button>()->interactable(); }
    int RightCard() {
        for (int k = 0; k < 6; ++k) {
            const std::string name = PictureOf(k);
            // The picture of the right answer ends in "/1", as in "seq03/1". The length is tested
            // first because size() - 2 is unsigned and would wrap round for a shorter name.
            if (name.size() >= 2 && name.substr(name.size() - 2) == "/1") return k;
        }
        return -1;
    }
    int WrongCard(int skip = 0) {
        for (int k = 0; k < 6; ++k) {
            // The order of the conditions matters: `skip` is only counted down on wrong cards that
            // can still be pressed. With the right answer on card 0 and skip = 1, card 1 uses up
            // the skip and card 2 is returned. A card already tried is disabled, so the next call
            // finds a fresh one.
            if (k != RightCard() && Interactable(k) && skip-- == 0) return k;
        }
        return -1;
    }

    testsupport::World world;
    gametest::ModeStandIns modes;
    PictureSequencesGame* sequences = nullptr;
};

TEST_F(PictureSequencesGameTest, PressesOnADisabledCardOrDuringThePauseDoNothing) {
    StartGame();
    const int wrong = WrongCard();
    ASSERT_TRUE(world.Tap(Card(wrong)));
    // The penalty of 20 s is taken from the full 40 s within the press itself.
    ASSERT_FLOAT_EQ(sequences->timeLeft, 20);
    ASSERT_FALSE(Interactable(wrong));
    EXPECT_EQ(AnswerFeedback::ShownOn(Card(wrong)), AnswerFeedback::Kind::Wrong);

    world.Tap(Card(wrong));
    EXPECT_FLOAT_EQ(sequences->timeLeft, 20) << "a disabled card takes no press";

    // The points come from the bar, still full: not from the 20 s left.
    ASSERT_TRUE(world.Tap(Card(RightCard())));
    EXPECT_FLOAT_EQ(IqTestMode::score, 1.5f);
    ASSERT_TRUE(sequences->stopped);

    // Before the cover shows, another card can still be reached, but the game ignores it.
    const int other = WrongCard();
    ASSERT_TRUE(world.Tap(Card(other)));
    EXPECT_TRUE(Interactable(other));
    EXPECT_FLOAT_EQ(sequences->timeLeft, 20);
    world.StepSeconds(AnswerFeedback::kHold + kDt, kDt);
    ASSERT_TRUE(sequences->loadingLayer->activeSelf());
    // Calls the handler directly while the cover is up, so it is the game's own check on a stopped
    // repetition that has to reject the press.
    sequences->OnCardPressed(other);
    EXPECT_TRUE(Interactable(other));
    EXPECT_FLOAT_EQ(IqTestMode::score, 1.5f);

    ASSERT_TRUE(NextBoard());
    for (int k = 0; k < 6; ++k) {
        EXPECT_TRUE(Interactable(k)) << k;
        EXPECT_EQ(AnswerFeedback::ShownOn(Card(k)), std::nullopt) << k;
    }
}

TEST_F(PictureSequencesGameTest, TwentySecondsAWrongAnswerAgainstFortySecondsOrSixtyAtEasy) {
    struct Case {
        int difficulty;
        float seconds;
        int wrongsToTimeOut;
    };
    // The last column is the time divided by the penalty: 60 / 20 = 3 wrong answers at easy and 40
    // / 20 = 2 otherwise.
    for (Case c : {Case{1, 60, 3}, Case{2, 40, 2}, Case{3, 40, 2}}) {
        SCOPED_TRACE(c.difficulty);
        gametest::ResetGameState();
        GameHelper::difficulty = c.difficulty;
        StartGame();
        EXPECT_EQ(sequences->timeLimit, c.seconds);
        EXPECT_FLOAT_EQ(sequences->timeLeft, c.seconds);
        for (int n = 1; n <= c.wrongsToTimeOut; ++n) {
            SCOPED_TRACE(n);
            ASSERT_TRUE(world.Tap(Card(WrongCard())));
            // The countdown ends the repetition, not the press, so one frame must follow. At
            // normal the clock goes 40, 20, 19.875 after the frame, then -0.125 with the second
            // wrong answer, and the next frame times out.
            world.Step(1, kDt);
            const bool timedOut = n == c.wrongsToTimeOut;
            EXPECT_EQ(sequences->stopped, timedOut);
            EXPECT_FALSE(sequences->loadingLayer->activeSelf()) << "the wrong answer shows first";
        }
        world.StepSeconds(AnswerFeedback::kHold, kDt);
        EXPECT_TRUE(sequences->loadingLayer->activeSelf());
        EXPECT_FLOAT_EQ(sequences->timeLeft, c.seconds);
        EXPECT_EQ(IqTestMode::score, 0);
        EXPECT_EQ(sequences->currentRepetition, 1);
        ASSERT_TRUE(NextBoard());
        EXPECT_EQ(sequences->currentRepetition, 2);
    }
}

TEST_F(PictureSequencesGameTest, InSurvivalTheFirstWrongAnswerEndsTheGameAfterItsFeedback) {
    GameHelper::survival = true;
    StartGame();
    const int wrong = WrongCard();
    ASSERT_TRUE(world.Tap(Card(wrong)));
    // Checked without running a frame: in survival the press ends the run itself instead of
    // leaving it to the countdown. The feedback is still set on the card.
    EXPECT_TRUE(sequences->stopped);
    EXPECT_EQ(modes.Called(), "SurvivalMode.FinishGame");
    EXPECT_EQ(AnswerFeedback::ShownOn(Card(wrong)), AnswerFeedback::Kind::Wrong);

    // Long enough for a next puzzle to appear if one were still on its way.
    world.StepSeconds(3, kDt);
    EXPECT_EQ(sequences->puzzleIndex, 1) << "no further puzzle";
    EXPECT_EQ(game::SurvivalMode::score, 0);
}

TEST_F(PictureSequencesGameTest, PracticeShowsSixDifferentPuzzlesWithTheAnswerOnARandomCard) {
    GameHelper::practice = true;
    StartGame();
    ASSERT_EQ(sequences->totalRepetitions, 6);
    std::set<std::string> puzzles;
    std::set<int> rightCards;
    for (int rep = 1; rep <= 6; ++rep) {
        SCOPED_TRACE(rep);
        if (rep > 1) {
            ASSERT_TRUE(NextBoard());
        }
        const std::string puzzle = sequences->questionCard->GetChild(0)->GetComponent<engine::Image>()->SpriteName();
        puzzles.insert(puzzle);
        std::set<std::string> answers;
        for (int k = 0; k < 6; ++k) answers.insert(PictureOf(k));
        // Six cards giving six different names means that no answer is missing or shown twice.
        EXPECT_EQ(answers, (std::set<std::string>{puzzle + "/1", puzzle + "/2", puzzle + "/3", puzzle + "/4",
                                                  puzzle + "/5", puzzle + "/6"}));
        const int right = RightCard();
        rightCards.insert(right);
        ASSERT_TRUE(world.Tap(Card(right)));
    }
    EXPECT_EQ(puzzles.size(), 6u);
    // With an even draw over six cards, six right answers would all land on the same one once in
    // 6^5 = 7776 runs.
    EXPECT_GT(rightCards.size(), 1u) << "the right answer moves between cards";
    // After the sixth answer there is no board to wait for, so the end shows in the call to the
    // mode.
    ASSERT_TRUE(world.StepUntil([&] { return !modes.Called().empty(); }, 5, kDt));
    EXPECT_EQ(modes.Called(), "PracticeMode.FinishGame");
    const std::array<int, 10> marks{1, 1, 1, 1, 1, 1, 0, 0, 0, 0};
    EXPECT_EQ(GameHelper::practiceRoundsSolved, marks);
}

}  // namespace
