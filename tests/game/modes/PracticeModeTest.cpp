// Practice on its real scene, with fake games standing in for the catalogue: the game
// menu, the help layer before every game, the marks of a game, the way back to the menu,
// the history of what was played, and adaptive practice on a scripted run of answers.
#include "game/modes/PracticeMode.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameCatalogue.h"
#include "game/core/GameHelper.h"
#include "game/modes/AdaptiveLevel.h"
#include "game/scenes/PracticeScene.h"
#include "game/scores/RunHistory.h"
#include "game/core/LocalizationText.h"
#include "game/support/FakeMiniGame.h"
#include "game/support/GameTest.h"
#include "services/ads/AdsSdk.h"
#include "services/ads/AdsService.h"
#include "support/World.h"

namespace {

using engine::GameObject;
using game::GameCatalogue;
using game::GameHelper;
using game::PracticeMode;
using gametest::FakeMiniGame;

// Plays practice on its scene the way a player would: load, tap a game, close the help layer, wait
// for a board and answer it or let it time out, then look at the marks, the results layer and the
// history. The fixture's helpers are those steps, and they work in that order, because a game is
// placed only after its help layer is closed. AdaptiveLevelTest checks the step rule alone,
// without a scene, and two later tests check it inside a practice. Marks, difficulty, the adaptive
// switch and the history are static, so SetUp and TearDown clear what a test could leave behind.
constexpr float kDt = 0.05f;

// Holds the world and the PracticeMode of the scene loaded last. The helpers read that pointer, so
// Load must come before any of them that uses it.
class PracticeModeTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        FakeMiniGame::started.clear();
        // Holds the difficulty each fake was started at, in order, which is how the adaptive tests
        // see the level of every round.
        FakeMiniGame::startedAt.clear();
        // Some tests expect exactly one recorded run or none, so runs left by others must be gone.
        game::RunHistory::DeleteAll();
        PracticeMode::startWithGame = -1;
        services::AdsSdk::Configure({});
        services::AdsService::Reset();
    }
    void TearDown() override {
        // The practice scene goes first, so no running practice sees the switch, the history and
        // the ad service being reset.
        world.NewScene("Empty");
        PracticeMode::SetAdaptiveOn(false);
        game::RunHistory::DeleteAll();
        services::AdsService::Reset();
        // The base class cleans up last, the reverse of SetUp.
        GameTest::TearDown();
    }

    // With the default of 40 seconds a board stays up while a test looks at it or answers it.
    // Tests that want repetitions to run out by themselves pass a short time.
    static void RegisterFakes(const std::vector<int>& indexes, float seconds = 40) {
        for (int k : indexes) {
            gametest::RegisterFakeGame(k, seconds);
        }
    }
    PracticeMode* Load() {
        world.NewScene("PracticeGame", game::BuildPracticeScene);
        practice = world.scene().FindObjectOfType<PracticeMode>();
        // One step lets the new scene run before a test touches its buttons.
        world.Step(1, kDt);
        return practice;
    }
    // Returns the result of the tap, so callers can assert that the button took it.
    bool TapGame(int k) { return world.Tap("Canvas/gamesLayer/btnGame" + std::to_string(k)); }
    // Waits for the help layer and closes it with its play button.
    void CloseHelp() {
        // A failing ASSERT here leaves CloseHelp alone and the calling test runs on, so callers
        // check the board that should follow.
        ASSERT_TRUE(world.StepUntil([&] { return practice->helpLayer->activeSelf(); }, 3, kDt));
        ASSERT_TRUE(world.Tap("Canvas/helpLayer/card/btnPlay"));
    }
    // Steps until board rep is built and takes input, for at most 20 seconds. On a timeout it
    // records a failure and returns null, so callers assert on the pointer before using it.
    FakeMiniGame* WaitForBoard(int rep) {
        FakeMiniGame* fake = nullptr;
        bool ok = world.StepUntil([&] {
            GameObject* zone = practice->gameZone;
            // Looked up anew at every step, because in adaptive practice each round places another
            // game. With two children in the zone it is unclear which one is current, so the wait
            // goes on until one is left.
            fake = zone->childCount() == 1 ? zone->GetChild(0)->GetComponent<FakeMiniGame>() : nullptr;
            return fake && fake->currentRepetition == rep && fake->boardsBuilt == rep && fake->AcceptsInput();
        }, 20, kDt);
        EXPECT_TRUE(ok) << "board " << rep;
        // The last step may have found a fake that was not ready; that one is not handed out.
        return ok ? fake : nullptr;
    }
    static std::vector<int> Marks() {
        // Copied into a vector so that all ten marks can be compared in one go, including those
        // beyond the rounds played.
        return {GameHelper::practiceRoundsSolved.begin(), GameHelper::practiceRoundsSolved.end()};
    }
    // What the results layer shows in slot k (1..10): "" hidden, "-" empty, "ok", "mal".
    std::string Slot(int k) const {
        GameObject* slot = practice->resultsLayer->Find("card/zonaAciertos/Obj" + std::to_string(k));
        if (!slot->activeSelf()) return "";
        bool ok = slot->Find("ok")->activeSelf(), mal = slot->Find("mal")->activeSelf();
        // No test expects "both", so a slot showing the two pictures at once fails the comparison.
        return ok && mal ? "both" : ok ? "ok" : mal ? "mal" : "-";
    }

    testsupport::World world;
    PracticeMode* practice = nullptr;
};

TEST_F(PracticeModeTest, EveryGameStartClearsTheTenMarksAlsoAfterAGameLeftEarly) {
    RegisterFakes({0, 5});
    Load();
    // Ones everywhere make the clearing visible; zeros would pass without it.
    GameHelper::practiceRoundsSolved.fill(1);  // left from an earlier game
    ASSERT_TRUE(TapGame(5));
    // Checked before the help layer is closed: choosing the game clears the marks, not placing it.
    EXPECT_EQ(Marks(), std::vector<int>(10, 0));
    CloseHelp();
    FakeMiniGame* fake = WaitForBoard(1);
    ASSERT_NE(fake, nullptr);
    fake->Answer(true);
    ASSERT_EQ(Marks()[0], 1);

    // Left in the middle of its next repetition.
    ASSERT_TRUE(world.Tap("Canvas/topBar/btnExitToPractice"));
    EXPECT_TRUE(practice->gamesLayer->activeSelf());
    EXPECT_TRUE(practice->exitButton->activeSelf());
    EXPECT_FALSE(practice->exitToPracticeButton->activeSelf());
    world.Step(1, kDt);
    // The menu is back as soon as the button is tapped, while the empty zone is checked one step
    // later.
    EXPECT_EQ(practice->gameZone->childCount(), 0);
    // Time enough for a leftover sequence or clock of the abandoned game to show itself.
    world.StepSeconds(5, kDt);
    EXPECT_FALSE(practice->resultsLayer->activeSelf()) << "nothing of the game left runs on";

    ASSERT_TRUE(TapGame(0));
    // The solved first repetition of the game left early had set mark 1, and it must not reach the
    // next game.
    EXPECT_EQ(Marks(), std::vector<int>(10, 0));
}

TEST_F(PracticeModeTest, TheHelpLayerAlwaysOpensAndTheGameIsPlacedOnlyOnceItIsClosed) {
    RegisterFakes({0, 5});
    // With 0 the IQ test skips its help layer; practice opens it for both values.
    for (int showHelp : {1, 0}) {
        SCOPED_TRACE(showHelp);
        FakeMiniGame::started.clear();
        GameHelper::showHelp = showHelp;
        Load();
        ASSERT_TRUE(TapGame(5));
        EXPECT_FALSE(practice->gamesLayer->activeSelf()) << "no other game can be chosen from here on";
        EXPECT_TRUE(practice->loadingLayer->activeSelf());
        EXPECT_TRUE(practice->exitToPracticeButton->activeSelf());
        EXPECT_FALSE(practice->exitButton->activeSelf());

        ASSERT_TRUE(world.StepUntil([&] { return practice->helpLayer->activeSelf(); }, 3, kDt));
        EXPECT_EQ(practice->helpLabel->text(), game::LocalizationText::GetText("txt_game5"));
        EXPECT_EQ(engine::Time::timeScale, 0);
        // The time scale is 0, so five seconds of steps must not bring the game any closer.
        world.StepSeconds(5, kDt);
        EXPECT_EQ(practice->gameZone->childCount(), 0);
        EXPECT_TRUE(FakeMiniGame::started.empty());

        ASSERT_TRUE(world.Tap("Canvas/helpLayer/card/btnPlay"));
        EXPECT_EQ(engine::Time::timeScale, 1);
        // The loading cover outlasts the placing of the game: after 0.3 s the game has started
        // behind it, and after 0.8 s the cover is gone.
        world.StepSeconds(0.3f, kDt);
        EXPECT_EQ(FakeMiniGame::started, std::vector<int>{5});
        EXPECT_TRUE(practice->loadingLayer->activeSelf());
        world.StepSeconds(0.5f, kDt);
        EXPECT_FALSE(practice->loadingLayer->activeSelf());
        EXPECT_EQ(GameHelper::practiceRounds, 6);
    }
}

TEST_F(PracticeModeTest, LeavingWhileTheHelpLayerIsOpenPlacesNoGameAndUnfreezesTheClock) {
    RegisterFakes({5});
    Load();
    ASSERT_TRUE(TapGame(5));
    ASSERT_TRUE(world.StepUntil([&] { return practice->helpLayer->activeSelf(); }, 3, kDt));
    ASSERT_TRUE(world.Tap("Canvas/topBar/btnExitToPractice"));
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_FALSE(practice->helpLayer->activeSelf());
    EXPECT_FALSE(practice->loadingLayer->activeSelf());
    EXPECT_TRUE(practice->gamesLayer->activeSelf());
    // Closing the layer by leaving also sets the clock running, so a start that was still waiting
    // would place its game within these seconds.
    world.StepSeconds(3, kDt);
    EXPECT_TRUE(FakeMiniGame::started.empty()) << "the abandoned start must not place its game later";
    EXPECT_EQ(practice->gameZone->childCount(), 0);

    // The menu works as before.
    ASSERT_TRUE(TapGame(5));
    CloseHelp();
    EXPECT_NE(WaitForBoard(1), nullptr);
}

TEST_F(PracticeModeTest, AGameShowsOneMarkPerRepetitionAndTheMenuReturnsFourSecondsAfterTheResults) {
    struct Case {
        const char* name;
        std::set<int> solved;  // repetitions answered right; the others time out
    };
    // With {2, 5} the slots read mal, ok, mal, mal, ok, mal, and slots 7 to 10 stay hidden.
    for (const Case& c : {Case{"every repetition timed out", {}}, Case{"the second and the fifth solved", {2, 5}}}) {
        SCOPED_TRACE(c.name);
        // One second a repetition, so those left unanswered end by themselves and count as missed.
        RegisterFakes({5}, 1);
        Load();
        ASSERT_TRUE(TapGame(5));
        CloseHelp();
        for (int rep = 1; rep <= 6; ++rep) {
            FakeMiniGame* fake = WaitForBoard(rep);
            ASSERT_NE(fake, nullptr);
            // Without an answer the loop simply waits for the next board, which comes once the
            // time has run out.
            if (c.solved.count(rep)) fake->Answer(true);
        }
        ASSERT_TRUE(world.StepUntil([&] { return practice->resultsLayer->activeSelf(); }, 5, kDt));

        // The two waits bracket the four seconds: at 3.9 s the menu is still hidden and at 4.1 s
        // it is back.
        world.StepSeconds(3.9f, kDt);
        EXPECT_FALSE(practice->gamesLayer->activeSelf());
        EXPECT_EQ(practice->gameZone->childCount(), 1);
        world.StepSeconds(0.2f, kDt);
        EXPECT_TRUE(practice->gamesLayer->activeSelf());
        EXPECT_TRUE(practice->exitButton->activeSelf());
        EXPECT_FALSE(practice->exitToPracticeButton->activeSelf());
        EXPECT_TRUE(practice->resultsLayer->activeSelf()) << "the results stay over the menu";
        world.Step(1, kDt);
        EXPECT_EQ(practice->gameZone->childCount(), 0) << "the finished game is gone";

        // Together with the 4.1 s and the one step before, this reaches about 6.15 s after the
        // results opened.
        world.StepSeconds(2, kDt);  // the sixth mark is up at about 5.5 s
        for (int k = 1; k <= 10; ++k) {
            const std::string expected = k > 6 ? "" : c.solved.count(k) ? "ok" : "mal";
            EXPECT_EQ(Slot(k), expected) << "slot " << k;
        }
        ASSERT_TRUE(world.Tap(practice->resultsLayer->Find("card/menuExit")));
        EXPECT_FALSE(practice->resultsLayer->activeSelf());
        EXPECT_TRUE(practice->gamesLayer->activeSelf());
    }
}

TEST_F(PracticeModeTest, TheResultsNameTheGameAndPlayAgainStartsItOnceMore) {
    RegisterFakes({5}, 1);
    Load();
    ASSERT_TRUE(TapGame(5));
    CloseHelp();
    // Nobody answers, so each wait depends on the one-second timeout of the repetition before.
    for (int rep = 1; rep <= 6; ++rep) ASSERT_NE(WaitForBoard(rep), nullptr);
    ASSERT_TRUE(world.StepUntil([&] { return practice->resultsLayer->activeSelf(); }, 5, kDt));
    auto* title = practice->resultsLayer->Find("card/txtTitle")->GetComponent<engine::Text>();
    EXPECT_EQ(title->text(), game::LocalizationText::GetText(game::GameCatalogue::NameKey(5)));
    GameObject* again = practice->resultsLayer->Find("card/btnAgain");
    // The button is not there from the start of the results, so the test waits until it is really
    // shown before tapping it.
    ASSERT_TRUE(world.StepUntil([&] { return again->activeInHierarchy(); }, 6, kDt)) << "beside the exit, with it";
    EXPECT_TRUE(practice->resultsLayer->Find("card/menuExit")->activeSelf());
    ASSERT_TRUE(world.Tap(again));
    EXPECT_FALSE(practice->resultsLayer->activeSelf());
    EXPECT_FALSE(practice->gamesLayer->activeSelf()) << "straight to the game, not the menu";
    EXPECT_EQ(practice->CurrentGameIndex(), 5);
    // Playing again goes through the help layer like a start from the menu.
    CloseHelp();
    ASSERT_NE(WaitForBoard(1), nullptr) << "six new rounds of the same game";
    EXPECT_EQ(Marks(), std::vector<int>(10, 0));
}

TEST_F(PracticeModeTest, AGameThatDoesNotExistIsShownInTheMenuButCannotBeStarted) {
    RegisterFakes({5});
    Load();
    GameObject* missing = world.scene().FindByPath("Canvas/gamesLayer/btnGame3");
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->activeInHierarchy());
    EXPECT_FALSE(missing->GetComponent<engine::Button>()->interactable());
    EXPECT_TRUE(world.scene().FindByPath("Canvas/gamesLayer/btnGame5")->GetComponent<engine::Button>()->interactable());

    // The result is ignored on purpose: the button is not interactable, and what counts is that
    // nothing starts.
    TapGame(3);
    // Calls the handler directly, past the disabled button, so PracticeMode itself has to refuse a
    // game that is not registered.
    practice->OnClickLoadGame(3);
    world.StepSeconds(3, kDt);
    EXPECT_TRUE(practice->gamesLayer->activeSelf());
    EXPECT_FALSE(practice->loadingLayer->activeSelf());
    EXPECT_FALSE(practice->helpLayer->activeSelf());
    // No sequence may be left running on the mode, since one could still start something after the
    // checks.
    EXPECT_EQ(engine::Sequences::RunningCount(practice), 0);
}

// Traces the first case: two solved at 2 lead to 3, a third is solved there, a miss in round 4
// leads down to 2 and another in round 5 to 1, where one solved round is not enough to climb. The
// rounds were played at 2, 2, 3, 3, 2, 1 and the next would be at 1.
TEST(AdaptiveLevelTest, TwoSolvedInARowStepUpOneMissedStepsDownWithinTheThreeDifficulties) {
    const struct {
        int start;
        std::vector<bool> solved;
        std::vector<int> played;  // the difficulty of each round
        // The level after the last answer, at which no round has been played yet. With no answers
        // it is the clamped start: 0 becomes 1 and 5 becomes 3.
        int next;
    } cases[] = {
        {2, {true, true, true, false, false, true}, {2, 2, 3, 3, 2, 1}, 1},
        {3, {true, true, true, true}, {3, 3, 3, 3}, 3},      // no step past the hardest
        {1, {false, false, true, true}, {1, 1, 1, 1}, 2},    // nor below the easiest
        {2, {true, false, true, true}, {2, 2, 1, 1}, 2},     // a miss breaks the pair
        {0, {}, {}, 1},                                       // an unknown start is clamped
        {5, {}, {}, 3},
    };
    for (const auto& c : cases) {
        game::AdaptiveLevel level(c.start);
        for (bool solved : c.solved) level.Record(solved);
        EXPECT_EQ(level.Played(), c.played) << "from " << c.start;
        EXPECT_EQ(level.Level(), c.next) << "from " << c.start;
    }
}

// A practice of six rounds, adaptive: each round is a game of its own at the round's
// difficulty; the marks, the difficulties and where it ended reach the results and the
// history, and the menu's difficulty is back afterwards.
TEST_F(PracticeModeTest, AdaptivePracticeFollowsAScriptedRunOfAnswersRoundByRound) {
    // Five seconds leave room for the scripted answer and still let a missed round end well inside
    // the 20 second waits.
    RegisterFakes({4}, 5);
    Load();
    PracticeMode::SetAdaptiveOn(true);
    GameHelper::difficulty = 2;
    ASSERT_TRUE(TapGame(4));
    CloseHelp();
    // The same answers as the first case of AdaptiveLevelTest, so the difficulties expected below
    // are the ones traced there.
    const bool script[] = {true, true, true, false, false, true};
    for (int round = 0; round < 6; ++round) {
        // Always board 1, because each round is a new game with a single repetition.
        FakeMiniGame* fake = WaitForBoard(1);
        ASSERT_NE(fake, nullptr) << "round " << round + 1;
        EXPECT_EQ(fake->totalRepetitions, 1) << "one repetition a game";
        if (script[round]) {
            fake->Answer(true);
        } else {
            fake->Answer(false);  // a wrong answer costs time; the clock ends the round
        }
        if (round < 5) {
            // Waits for the next game to start, so the next WaitForBoard(1) cannot pick up the one
            // just answered. After the first round two games have started, hence round + 2; the
            // last round has none to wait for.
            ASSERT_TRUE(world.StepUntil([&] { return FakeMiniGame::started.size() == static_cast<size_t>(round + 2); }, 20, kDt))
                << "round " << round + 2 << " does not start";
        }
    }
    EXPECT_EQ(FakeMiniGame::startedAt, (std::vector<int>{2, 2, 3, 3, 2, 1}));
    ASSERT_TRUE(world.StepUntil([&] { return practice->resultsLayer->activeSelf(); }, 20, kDt));
    // The last round ran at 1, so the 2 chosen before the start has to be put back by the end of
    // the game.
    EXPECT_EQ(GameHelper::difficulty, 2) << "the menu's difficulty is back";
    EXPECT_EQ(GameHelper::practiceRounds, 6);
    // Six rounds fill the first six marks and the other four stay 0.
    EXPECT_EQ(Marks(), (std::vector<int>{1, 1, 1, 0, 0, 1, 0, 0, 0, 0}));
    // Easy is difficulty 1, the level left after the sixth answer.
    EXPECT_EQ(practice->resultsLayer->Find("card/txtEndLevel")->GetComponent<engine::Text>()->text(),
              "Adaptive practice ended at: Easy");

    const std::vector<game::RunRecord> runs = game::RunHistory::All();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].mode, "practice");
    // The record keeps the menu's difficulty, while the level of each round is in the game's
    // levels.
    EXPECT_EQ(runs[0].difficulty, 2);
    ASSERT_EQ(runs[0].games.size(), 1u) << "six rounds, one game of the run";
    EXPECT_EQ(runs[0].games[0].game, 4);
    EXPECT_EQ(runs[0].games[0].solved, (std::vector<bool>{true, true, true, false, false, true}));
    EXPECT_EQ(runs[0].games[0].levels, (std::vector<int>{2, 2, 3, 3, 2, 1}));

    // Switched off again, the practice is the plain one: one game of six repetitions at the
    // menu's difficulty.
    PracticeMode::SetAdaptiveOn(false);
    GameObject* exit = practice->resultsLayer->Find("card/menuExit");
    // The exit button comes up some time after the results layer, so it is waited for.
    ASSERT_TRUE(world.StepUntil([&] { return exit->activeInHierarchy(); }, 10, kDt));
    ASSERT_TRUE(world.Tap(exit));
    // Emptied so that the last check sees the plain game alone: one start at difficulty 2 in place
    // of six.
    FakeMiniGame::startedAt.clear();
    ASSERT_TRUE(TapGame(4));
    CloseHelp();
    FakeMiniGame* fake = WaitForBoard(1);
    ASSERT_NE(fake, nullptr);
    EXPECT_EQ(fake->totalRepetitions, 6);
    EXPECT_EQ(FakeMiniGame::startedAt, (std::vector<int>{2}));
}

// While an adaptive game runs, GameHelper::difficulty holds the level of the current round.
// Leaving must restore the value from before the game, here 1 after two solved rounds had raised
// it to 2.
TEST_F(PracticeModeTest, AnAdaptiveGameLeftEarlyGivesTheMenuItsDifficultyBack) {
    RegisterFakes({4}, 5);
    Load();
    PracticeMode::SetAdaptiveOn(true);
    GameHelper::difficulty = 1;
    ASSERT_TRUE(TapGame(4));
    CloseHelp();
    for (int round = 0; round < 2; ++round) {
        FakeMiniGame* fake = WaitForBoard(1);
        ASSERT_NE(fake, nullptr);
        fake->Answer(true);
        // Gets past the round just solved, so that the next wait finds the board of the following
        // game.
        world.StepSeconds(2, kDt);
    }
    ASSERT_NE(WaitForBoard(1), nullptr);
    EXPECT_EQ(GameHelper::difficulty, 2) << "two solved: the third round is a step up";
    ASSERT_TRUE(world.Tap("Canvas/topBar/btnExitToPractice"));
    // Read straight after the tap: the difficulty and the round-by-round flag are restored by
    // leaving itself, without a further step.
    EXPECT_EQ(GameHelper::difficulty, 1);
    EXPECT_FALSE(GameHelper::practiceRoundByRound);
    EXPECT_TRUE(game::RunHistory::All().empty()) << "a game left early is not kept";
}

}  // namespace
