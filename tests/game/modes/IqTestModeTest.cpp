// The IQ test on its real scene, with fake games standing in for the catalogue: which
// games a test plays, the help layer before each of them, leaving, and the final score.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "game/core/GameCatalogue.h"
#include "game/core/GameHelper.h"
#include "game/core/RunSeed.h"
#include "game/modes/IqTestMode.h"
#include "game/results/ResultsScreen.h"
#include "game/scores/RunHistory.h"
#include "game/scenes/IqTestScene.h"
#include "game/core/LocalizationText.h"
#include "services/ads/AdsConfig.h"
#include "services/ads/AdsSdk.h"
#include "services/ads/AdsService.h"
#include "support/World.h"
#include "game/support/FakeMiniGame.h"
#include "game/support/GameTest.h"

namespace {

using game::GameCatalogue;
using game::GameHelper;
using game::LocalizationText;
using game::IqTestMode;
using gametest::FakeMiniGame;

// Plays the IQ test scene in a stepped world and compares what came out with the rules for
// choosing games, showing help, scoring and recording. Fakes are registered first, then the scene
// is loaded, and PlayIqTest drives it to the results layer and hands back an IqTestRun to check.
// Difficulty, the help switch, the score, the run history and the list of started fakes are static
// state outside the scene, so they carry over from one test run to the next unless something sets
// them again.
constexpr float kDt = 0.125f;

// What one IQ test showed.
struct IqTestRun {
    std::vector<int> played;              // catalogue index of each game, in play order
    std::vector<std::string> helpTexts;   // the help text shown before each game
    std::vector<std::string> expectedHelp;  // the help text of the game that followed it
    int gamesToPlay = 0;
    // Copied from the static IqTestMode::score at the end, so a later run cannot change it.
    float score = 0;
    // True when the results layer came up, false when PlayIqTest gave up at its time limit.
    bool finished = false;
};

// Google Test builds a new fixture for each test, so each gets its own world, while the static
// lists and settings outlive it.
class IqTestModeTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The list is static and would otherwise still hold the games of the test before.
        FakeMiniGame::started.clear();
    }

    // Fake games that time out after one second, for the given catalogue indexes.
    static void RegisterFakes(const std::vector<int>& indexes) {
        for (int k : indexes) {
            gametest::RegisterFakeGame(k, 1);
        }
    }
    // Fakes standing in for every game of the app, with the app's help texts.
    static std::vector<int> AllGames() {
        // Builds just the index list, 0 up to GamesInThisBuild() - 1. Nothing is registered until
        // a caller hands the list to RegisterFakes.
        std::vector<int> all;
        for (int k = 0; k < app::GamesInThisBuild(); ++k) all.push_back(k);
        return all;
    }

    // Replaces the current scene, so an IqTestMode pointer from an earlier load must not be used
    // after this call.
    IqTestMode* LoadIqTestScene() {
        world.NewScene("TestGame", game::BuildIqTestScene);
        return world.scene().FindObjectOfType<IqTestMode>();
    }

    // Plays a whole test: closes each help layer with its play button after checking
    // that the game waits behind it, and (with solve) answers every board at once.
    IqTestRun PlayIqTest(bool solve = false) {
        IqTestRun run;
        // Cleared before the scene loads, so that run.played holds the games of this run alone,
        // even when one test calls PlayIqTest several times.
        FakeMiniGame::started.clear();
        IqTestMode* test = LoadIqTestScene();
        // Measured in unscaled time because an open help layer sets the time scale to 0. On the
        // scaled clock a layer that failed to close would keep the loop running for ever.
        double limit = engine::Time::unscaledTime + 400;
        while (!test->resultsLayer->activeSelf() && engine::Time::unscaledTime < limit) {
            world.Step(1, kDt);
            if (test->helpLayer->activeSelf()) {
                // Noted before the layer is closed, while the game it announces has not started.
                // What it should have said is worked out after the run, from the games that really
                // followed.
                run.helpTexts.push_back(test->helpLabel->text());
                // Eight steps of 0.125 s with the layer open, enough to show a game that starts
                // without waiting for the button.
                world.StepSeconds(1, kDt);
                EXPECT_EQ(engine::Time::timeScale, 0);
                EXPECT_EQ(test->gameZone->childCount(), 0) << "the game waits for the help layer";
                // The game behind the open layer is not counted yet: at the third help layer three
                // texts are noted and two games have started.
                EXPECT_EQ(FakeMiniGame::started.size(), run.helpTexts.size() - 1);
                EXPECT_TRUE(world.Tap("Canvas/helpLayer/card/btnPlay"));
                EXPECT_FALSE(test->helpLayer->activeSelf());
                EXPECT_EQ(engine::Time::timeScale, 1);
            }
            if (solve) {
                auto* fake = world.scene().FindObjectOfType<FakeMiniGame>();
                // Once its board is up: the bar is still full.
                if (fake && fake->AcceptsInput() && fake->currentRepetition > 0 && fake->boardsBuilt == fake->currentRepetition) {
                    fake->Answer(true);
                }
            }
        }
        run.finished = test->resultsLayer->activeSelf();
        run.played = FakeMiniGame::started;
        // Text i is paired with game i. Stopping at the shorter list avoids reading past the end,
        // and if a game is short the two help lists differ in length and the comparison in the
        // test fails.
        for (size_t i = 0; i < run.helpTexts.size() && i < run.played.size(); ++i) {
            run.expectedHelp.push_back(LocalizationText::GetText(GameCatalogue::HelpKey(run.played[i])));
        }
        run.gamesToPlay = test->gamesToPlay;
        run.score = IqTestMode::score;
        return run;
    }

    testsupport::World world;
};

TEST_F(IqTestModeTest, PlaysNineDifferentGamesOrEightWithoutGameZeroAtEasyEachAfterItsOwnHelp) {
    RegisterFakes(AllGames());
    std::set<std::string> helpTexts;
    // A set drops duplicates, so equal sizes prove the texts distinct. Without that, a help layer
    // for the wrong game could pass the comparison further down.
    for (int k : AllGames()) helpTexts.insert(LocalizationText::GetText(GameCatalogue::HelpKey(k)));
    ASSERT_EQ(helpTexts.size(), AllGames().size()) << "every game has its own help text";

    for (int difficulty : {1, 2, 3}) {
        std::set<int> everPlayed;
        for (uint64_t seed = 1; seed <= 5; ++seed) {
            SCOPED_TRACE("difficulty " + std::to_string(difficulty) + ", seed " + std::to_string(seed));
            GameHelper::difficulty = difficulty;
            // A fixed seed makes the choice of games repeatable, so a failure can be reproduced
            // from the difficulty and seed in the trace.
            engine::Random::Seed(seed);
            IqTestRun run = PlayIqTest();
            ASSERT_TRUE(run.finished);
            const size_t games = difficulty == 1 ? 8 : 9;
            EXPECT_EQ(run.gamesToPlay, static_cast<int>(games));
            ASSERT_EQ(run.played.size(), games);
            // The set drops repeats: nine games with one played twice would leave eight entries.
            EXPECT_EQ(std::set<int>(run.played.begin(), run.played.end()).size(), games) << "no game twice";
            if (difficulty == 1) {
                EXPECT_EQ(std::count(run.played.begin(), run.played.end(), 0), 0) << "easy never plays game 0";
            }
            EXPECT_EQ(run.helpTexts.size(), games) << "a help layer before every game";
            EXPECT_EQ(run.helpTexts, run.expectedHelp);
            everPlayed.insert(run.played.begin(), run.played.end());
        }
        if (difficulty != 1) {
            EXPECT_TRUE(everPlayed.count(0)) << "game 0 belongs to the normal list";
        }
        // Five runs with the same nine games would collect exactly 9, so a tenth proves that the
        // choice varied. At easy, with eight a run, at least two further games must turn up.
        EXPECT_GT(everPlayed.size(), 9u) << "the choice changes from test to test";
    }
}

TEST_F(IqTestModeTest, WithOnlyTwoGamesATestPlaysBothOrAtEasyOnlyTheOneThatIsNotGameZero) {
    RegisterFakes({0, 5});
    for (int difficulty : {2, 1}) {
        SCOPED_TRACE(difficulty);
        GameHelper::difficulty = difficulty;
        IqTestRun run = PlayIqTest();
        ASSERT_TRUE(run.finished);
        const std::set<int> played(run.played.begin(), run.played.end());
        // The outer parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(played, (difficulty == 1 ? std::set<int>{5} : std::set<int>{0, 5}));
        // Catches a repeat that the set hides: 0, 5, 0 would give a set of two but a list of
        // three.
        EXPECT_EQ(run.played.size(), played.size());
        EXPECT_EQ(run.gamesToPlay, static_cast<int>(played.size()));
    }
}

TEST_F(IqTestModeTest, AfterDoNotShowAgainNoHelpLayerOpensForTheRestOfTheTestNorTheNext) {
    RegisterFakes({0, 5});
    IqTestMode* test = LoadIqTestScene();
    ASSERT_TRUE(world.StepUntil([&] { return test->helpLayer->activeSelf(); }, 5, kDt));
    ASSERT_TRUE(world.Tap("Canvas/helpLayer/card/btnNoShow"));
    EXPECT_EQ(GameHelper::showHelp, 0);
    EXPECT_FALSE(test->helpLayer->activeSelf());
    EXPECT_EQ(engine::Time::timeScale, 1);

    bool helpOpened = false;
    ASSERT_TRUE(world.StepUntil([&] {
        // Remembers a layer seen open at any step. A look at the end alone would miss one that had
        // opened and closed again.
        helpOpened = helpOpened || test->helpLayer->activeSelf();
        return test->resultsLayer->activeSelf();
    }, 60, kDt));
    EXPECT_FALSE(helpOpened);
    EXPECT_EQ(FakeMiniGame::started.size(), 2u);

    // PlayIqTest leaves showHelp alone, so the 0 set by the button still holds when the scene is
    // loaded again.
    IqTestRun next = PlayIqTest();
    EXPECT_TRUE(next.finished);
    EXPECT_TRUE(next.helpTexts.empty());
    EXPECT_EQ(next.played.size(), 2u);
}

TEST_F(IqTestModeTest, LeavingWhileTheHelpLayerIsOpenUnfreezesTheClockForTheMainMenu) {
    // Without an ad to show, the exit itself must set the time scale back.
    struct NoAds {
        // The ad services keep static state, so the setting is tied to a local object: the
        // destructor restores the default even when a failed ASSERT returns from the test early.
        NoAds() {
            services::AdsConfig config;
            config.noFill = true;
            services::AdsSdk::Configure(config);
            services::AdsService::Reset();
        }
        ~NoAds() {
            services::AdsSdk::Configure(services::AdsConfig{});
            services::AdsService::Reset();
        }
    } noAds;
    engine::SceneManager::RegisterScene("MainMenu", [](engine::Scene&) { engine::GameObject::Create("menu"); });
    RegisterFakes({0, 5});

    IqTestMode* test = LoadIqTestScene();
    ASSERT_TRUE(world.StepUntil([&] { return test->helpLayer->activeSelf(); }, 5, kDt));
    ASSERT_EQ(engine::Time::timeScale, 0);
    ASSERT_TRUE(world.Tap("Canvas/topBar/btnExit"));
    // Read before the next step, so the clock has to be running again as part of the tap and not
    // through the scene change.
    EXPECT_EQ(engine::Time::timeScale, 1);
    world.Step(1, kDt);
    EXPECT_EQ(world.scene().name(), "MainMenu");
    EXPECT_EQ(engine::Time::timeScale, 1);
}

// A game with both boards solved at once brings 2 x 1.5 = 3 points, so nine games bring 27, and 27
// x 8 = 216. Without a solved board the result is 0.
TEST_F(IqTestModeTest, TheScoreIsEightTimesThePointsOfTheSolvedRepetitions) {
    RegisterFakes(AllGames());
    struct Case {
        bool solve;
        float score;
    };
    // Nine games of two repetitions, each solved at once: 9 x 2 x 1.5 x 8.
    for (Case c : {Case{false, 0}, Case{true, 216}}) {
        SCOPED_TRACE(c.solve ? "every board solved at once" : "every repetition timed out");
        // A score that was not reset would show up as an extra 5 in either case.
        IqTestMode::score = 5;  // left from an earlier test
        IqTestRun run = PlayIqTest(c.solve);
        ASSERT_TRUE(run.finished);
        EXPECT_FLOAT_EQ(run.score, c.score);
    }
}

TEST_F(IqTestModeTest, AFinishedTestIsRecordedGameByGameAndPlayThisTestAgainReplaysItsSeed) {
    RegisterFakes(AllGames());
    IqTestRun first = PlayIqTest(true);
    ASSERT_TRUE(first.finished);
    // Held as a copy, because LastRun will return another run once the next test has finished.
    const game::RunRecord recorded = game::RunHistory::LastRun();
    EXPECT_EQ(recorded.mode, "iq");
    EXPECT_EQ(recorded.difficulty, GameHelper::difficulty);
    EXPECT_EQ(recorded.seed, game::RunSeed::Current());
    EXPECT_FLOAT_EQ(recorded.score, first.score);
    std::vector<int> recordedGames;
    for (const game::PlayedGame& g : recorded.games) {
        recordedGames.push_back(g.game);
        EXPECT_EQ(g.solved, (std::vector<bool>{true, true})) << "game " << g.game;
        EXPECT_FLOAT_EQ(g.points, 3.0f) << "two boards solved on a full bar";
    }
    EXPECT_EQ(recordedGames, first.played);

    // A new test draws a seed of its own and other games.
    IqTestRun other = PlayIqTest(false);
    EXPECT_NE(game::RunHistory::LastRun().seed, recorded.seed);
    // The lists are compared in order, so the same games in another order would also count as
    // different.
    EXPECT_NE(other.played, first.played);
    EXPECT_EQ(game::RunHistory::LastRun().games.size(), other.played.size());
    EXPECT_FALSE(game::RunHistory::LastRun().games[0].solved[0]) << "a repetition that timed out is marked unsolved";

    // The results screen's replay button: same seed, same games in the same order.
    engine::SceneManager::RegisterScene("TestGame", game::BuildIqTestScene);
    auto* resultsScreen = world.scene().FindObjectOfType<game::ResultsScreen>();
    ASSERT_NE(resultsScreen, nullptr);
    game::RunHistory::RecordFinishedRun("iq", GameHelper::difficulty, 0);  // the last run is the one shown
    // Read after the extra record was added, since this is the seed the replay has to bring back.
    const game::RunRecord replayed = game::RunHistory::LastRun();
    resultsScreen->ClickPlayAgain();
    world.Step(3, kDt);
    auto* again = world.scene().FindObjectOfType<IqTestMode>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(game::RunSeed::Current(), replayed.seed);
    // The run replayed is the second one, hence other.played and not first.played. The chosen list
    // is read soon after loading, so the order is checked without playing the games again.
    EXPECT_EQ(again->chosenGames, other.played);
}

}  // namespace
