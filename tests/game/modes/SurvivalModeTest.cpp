// Survival on its real scene, with fake games standing in for the catalogue and the ads
// SDK without a presenter (a shown rewarded ad grants its reward on the next drain of the
// main-thread queue): the extra-life offer, spending the life, the end of a run, leaving.
#include "game/modes/SurvivalMode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/GameCatalogue.h"
#include "game/core/GameHelper.h"
#include "game/scenes/SurvivalScene.h"
#include "game/shell/HouseAdCards.h"
#include "game/core/LocalizationText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/results/ResultsScreen.h"
#include "game/support/FakeMiniGame.h"
#include "game/support/GameTest.h"
#include "services/ads/AdsConfig.h"
#include "services/ads/AdsSdk.h"
#include "services/ads/AdsService.h"
#include "support/World.h"

namespace {

using engine::GameObject;
using game::GameCatalogue;
using game::SurvivalMode;
using gametest::FakeMiniGame;

// One frame is 50 ms, 20 to the second. The time checks below leave margins of two or three such
// frames, so a longer step could make them fail without any change in the game.
constexpr float kDt = 0.05f;

// A test registers fakes, calls Load, then either declines the offer or lets the ad pay out, and
// from there drives the run by waiting for a board and answering it. The helpers read the scene
// through survival, so none of those that use it may be called before Load.
class SurvivalModeTest : public gametest::GameTest {
protected:
    // The started list, the preferences and the ads service outlive a single test, so each is put
    // back here. MainMenu is registered as a stub with one object, which gives the exit button a
    // scene to go to.
    void SetUp() override {
        GameTest::SetUp();
        FakeMiniGame::started.clear();
        engine::PlayerPrefs::DeleteAll();
        UseAds(false);
        engine::SceneManager::RegisterScene("MainMenu", [](engine::Scene&) { GameObject::Create("menu"); });
    }
    // The empty scene comes first, so the survival scene is gone before the ads, the preferences
    // and the base fixture are put back.
    void TearDown() override {
        world.NewScene("Empty");
        UseAds(false);
        engine::PlayerPrefs::DeleteAll();
        GameTest::TearDown();
    }

    // Call it before Load, because the scene asks for its rewarded ad in its first frames. With
    // noFill set, that request yields no ad.
    static void UseAds(bool noFill) {
        services::AdsConfig config;
        config.noFill = noFill;
        services::AdsSdk::Configure(config);
        services::AdsService::Reset();
    }
    // Games 0 .. count-1, each a fake with the given timer.
    // Fakes for games 0..count-1, in place of any registered before (the catalogue
    // refuses a second game at an index).
    static void RegisterFakes(int count, float seconds = 40) {
        game::GameCatalogue::ClearForTests();
        for (int k = 0; k < count; ++k) {
            // The default timer of 40 s is long enough for a test to answer in its own time; a
            // test about running out of time passes a short one.
            gametest::RegisterFakeGame(k, seconds);
        }
    }

    // Fakes and ads must be set up beforehand. By the time it returns, two frames, or 0.1 s, of
    // the offer's countdown have already passed.
    SurvivalMode* Load() {
        world.NewScene("SurvivalGame", game::BuildSurvivalScene);
        survival = world.scene().FindObjectOfType<SurvivalMode>();
        world.Step(2, kDt);  // Start, then the rewarded ad's load reply
        return survival;
    }

    // Gives null unless the zone holds exactly one child, so an empty zone or one with two games
    // in it never yields a game to answer.
    FakeMiniGame* PlacedGame() const {
        GameObject* zone = survival->gameZone;
        return zone->childCount() == 1 ? zone->GetChild(0)->GetComponent<FakeMiniGame>() : nullptr;
    }
    // Steps until the game-th game of the run shows the board of repetition rep.
    FakeMiniGame* WaitForBoard(size_t game, int rep = 1) {
        FakeMiniGame* fake = nullptr;
        // All conditions must hold in the same frame: the right number of games started, one game
        // placed, loading over, and the wanted board built and taking input. The null check on
        // fake stands before its fields are read. WaitForBoard(1, 2) waits for the second board of
        // the first game. After 20 s without it the test is marked failed and null is returned,
        // which is why callers assert on the result.
        bool ok = world.StepUntil([&] {
            fake = PlacedGame();
            return FakeMiniGame::started.size() == game && fake && !survival->loadingLayer->activeSelf() &&
                   fake->currentRepetition == rep && fake->boardsBuilt == rep && fake->AcceptsInput();
        }, 20, kDt);
        EXPECT_TRUE(ok) << "board " << rep << " of game " << game;
        return ok ? fake : nullptr;
    }
    // A failed ASSERT here leaves only this helper, not the test that called it.
    void Decline() {
        ASSERT_TRUE(survival->rewardedOffer->activeSelf());
        ASSERT_TRUE(world.Tap("Canvas/rwScreen/Alert/btnNo"));
    }
    // It taps nothing: unless the ad was shown already, the six-second countdown has to run out
    // first, show the ad and bring the reward. The limit of 8 s covers that.
    void EarnExtraLife() { ASSERT_TRUE(world.StepUntil([&] { return survival->heart->activeSelf(); }, 8, kDt)); }
    // The results layer is hidden just before `seconds` and shown just after.
    void ExpectResultsAfter(float seconds) {
        // Time counts from the call, so call it right after the event that ends the run. For 3 s
        // the layer must be hidden at 2.9 s and shown at 3.1 s, two frames either side.
        world.StepSeconds(seconds - 0.1f, kDt);
        EXPECT_FALSE(survival->resultsLayer->activeSelf());
        world.StepSeconds(0.2f, kDt);
        EXPECT_TRUE(survival->resultsLayer->activeSelf());
    }

    testsupport::World world;
    // Owned by the scene. Load replaces the scene and sets this again, so a pointer taken from an
    // earlier Load is no longer valid.
    SurvivalMode* survival = nullptr;
};

TEST_F(SurvivalModeTest, DecliningTheOfferStartsLoadingTheFirstGameAtTheNextFrameWithoutAnAd) {
    RegisterFakes(2);
    Load();
    // An ad must really be on offer, or declining it would prove nothing.
    ASSERT_TRUE(services::AdsService::HasRewarded());
    EXPECT_FALSE(survival->loadingLayer->activeSelf());
    EXPECT_EQ(survival->gameZone->childCount(), 0) << "no game before the offer ends";
    Decline();
    EXPECT_FALSE(survival->rewardedOffer->activeSelf());

    // The tap closes the offer at once, but the loading layer appears only in the next frame.
    world.Step(1, kDt);
    EXPECT_TRUE(survival->loadingLayer->activeSelf());
    ASSERT_TRUE(services::AdsService::HeldRewarded());
    // An ad that is still held and can still be shown has not been used up.
    EXPECT_TRUE(services::AdsService::HeldRewarded()->CanShowAd()) << "the ad was not shown";

    // 2.2 s + 0.2 s of loading, not the rest of the six-second countdown.
    world.StepSeconds(2.3f, kDt);
    // Loading takes 2.4 s in all, so at 2.3 s no game may have started and at 2.5 s one must have.
    EXPECT_TRUE(FakeMiniGame::started.empty());
    world.StepSeconds(0.2f, kDt);
    EXPECT_EQ(FakeMiniGame::started.size(), 1u);
    ASSERT_NE(WaitForBoard(1), nullptr);
    EXPECT_FALSE(survival->heart->activeSelf());
    EXPECT_FALSE(survival->hasExtraLife);
}

TEST_F(SurvivalModeTest, WatchPlaysTheAdAtOnceAndTheLineSaysWhatTheCountdownsEndBrings) {
    RegisterFakes(2);
    Load();
    world.Step(1, kDt);
    auto* ends = survival->rewardedOffer->Find("Alert/txtStarts")->GetComponent<engine::Text>();
    EXPECT_EQ(ends->text(), game::LocalizationText::GetText("rw_starts")) << "with an ad ready: the ad, then the run";
    ASSERT_TRUE(world.Tap("Canvas/rwScreen/Alert/btnWatch"));
    world.Step(1, kDt);
    EXPECT_FALSE(survival->rewardedOffer->activeSelf());
    EXPECT_TRUE(survival->loadingLayer->activeSelf()) << "the run starts at once, not at the count's end";
    // The ad object stays held after it was shown, so CanShowAd can tell that it has been used.
    ASSERT_TRUE(services::AdsService::HeldRewarded());
    EXPECT_FALSE(services::AdsService::HeldRewarded()->CanShowAd()) << "the ad was shown";
    EarnExtraLife();
    EXPECT_TRUE(survival->hasExtraLife);
}

TEST_F(SurvivalModeTest, TheCountdownEndingShowsTheAdAndARewardArrivingDuringLoadingGivesTheHeart) {
    RegisterFakes(2);
    Load();
    // The offer has been open for about two frames when this is read, so the measured time comes
    // out a little under 6 s. The tolerance of 0.15 s covers those two frames and one more.
    const double opened = engine::Time::unscaledTime;
    ASSERT_TRUE(world.StepUntil([&] { return survival->loadingLayer->activeSelf(); }, 8, kDt));
    EXPECT_NEAR(engine::Time::unscaledTime - opened, 6, 0.15);
    EXPECT_FALSE(survival->rewardedOffer->activeSelf());
    ASSERT_TRUE(services::AdsService::HeldRewarded());
    EXPECT_FALSE(services::AdsService::HeldRewarded()->CanShowAd()) << "the ad was shown";

    EarnExtraLife();
    EXPECT_TRUE(survival->hasExtraLife);
    EXPECT_TRUE(survival->loadingLayer->activeSelf()) << "the reward came while the first game was loading";
    // The heart has to come before any game is placed, so a reward that waited for the first board
    // would fail here.
    EXPECT_EQ(survival->gameZone->childCount(), 0);
    ASSERT_NE(WaitForBoard(1), nullptr);
    EXPECT_TRUE(survival->heart->activeSelf());
}

TEST_F(SurvivalModeTest, TheRunStandsStillUnderTheRewardedCardAndTheRewardAndTheLoadingStillArrive) {
    // The SDK gets a plain pointer to this object, so it must stay alive for all the steps of the
    // test.
    game::HouseAdCards cards;
    services::AdsConfig config;
    config.presenter = &cards;
    config.rewardedCountdownSeconds = 3;
    services::AdsSdk::Configure(config);
    RegisterFakes(2);
    Load();
    ASSERT_TRUE(world.StepUntil([&] { return survival->loadingLayer->activeSelf(); }, 8, kDt));
    // The card is looked up in the persistent scene, not in the survival scene that it covers.
    engine::Scene* persistent = engine::SceneManager::Persistent();
    GameObject* card = persistent->FindByPath("AdRewarded");
    ASSERT_NE(card, nullptr);
    world.Step(1, kDt);
    EXPECT_EQ(engine::Time::timeScale, 0) << "the game under a full-screen ad is paused";

    // Two seconds of the video: the first game, due after 2.9 s of loading, has not come.
    world.StepSeconds(2, kDt);
    EXPECT_TRUE(FakeMiniGame::started.empty());
    EXPECT_TRUE(survival->loadingLayer->activeSelf());
    GameObject* close = persistent->FindByPath("AdRewarded/panel/btnClose");
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->activeSelf());

    // The countdown ends: the reward arrives under the card, which says so.
    ASSERT_TRUE(world.StepUntil([&] { return survival->hasExtraLife; }, 3, kDt));
    EXPECT_TRUE(survival->heart->activeSelf());
    EXPECT_TRUE(close->activeSelf());
    EXPECT_EQ(persistent->FindByPath("AdRewarded/panel/txtMsg")->GetComponent<engine::Text>()->text(),
              game::LocalizationText::GetText("ad_reward_done"));
    const engine::Rect panel = persistent->FindByPath("AdRewarded/panel")->transform()->WorldRect();
    const engine::Rect button = close->transform()->WorldRect();
    EXPECT_TRUE(button.x >= panel.x && button.x + button.width <= panel.x + panel.width &&
                button.y >= panel.y && button.y + button.height <= panel.y + panel.height)
        << "the close button lies inside the card";
    // About three seconds have now passed since loading began, more than the 2.9 s it needs, so an
    // empty list shows that loading stood still under the card.
    EXPECT_TRUE(FakeMiniGame::started.empty());

    ASSERT_TRUE(world.Tap(close));
    world.Step(1, kDt);
    EXPECT_EQ(engine::Time::timeScale, 1);
    ASSERT_NE(WaitForBoard(1), nullptr) << "the loading goes on once the card is closed";
}

TEST_F(SurvivalModeTest, SpendingTheLifePlaysItsLossWhereTheHeartStood) {
    RegisterFakes(2);
    Load();
    EarnExtraLife();
    FakeMiniGame* first = WaitForBoard(1);
    ASSERT_NE(first, nullptr);
    // heartLost is a sibling of the heart, so it is found through the parent and can show while
    // the heart itself is hidden.
    GameObject* lost = survival->heart->parent()->Find("heartLost");
    ASSERT_NE(lost, nullptr);
    EXPECT_FALSE(lost->activeSelf());
    EXPECT_EQ(lost->transform()->WorldRect().x, survival->heart->transform()->WorldRect().x);
    // The life is spent inside this call, so the heart and its loss are checked without stepping a
    // frame.
    first->Answer(false);
    EXPECT_FALSE(survival->heart->activeSelf());
    EXPECT_TRUE(lost->activeSelf()) << "the loss is shown, not just the heart gone";
    world.StepSeconds(0.5f, kDt);
    EXPECT_FALSE(lost->activeSelf()) << "and is over in under half a second";
}

TEST_F(SurvivalModeTest, AFailureWithTheLifeHeldSpendsItAndMovesOnAndTheNextFailureEndsTheRun) {
    RegisterFakes(3);
    Load();
    EarnExtraLife();
    FakeMiniGame* first = WaitForBoard(1);
    ASSERT_NE(first, nullptr);
    first->Answer(true);
    // A new repetition keeps the same game object; only a new game brings another.
    ASSERT_EQ(WaitForBoard(1, 2), first);
    first->Answer(false);
    EXPECT_FALSE(survival->heart->activeSelf());
    EXPECT_FALSE(survival->hasExtraLife);
    // currentGame counts from 0, so 1 is the second game of the run.
    EXPECT_EQ(survival->currentGame, 1);
    EXPECT_TRUE(survival->loadingLayer->activeSelf()) << "the next game is loading";

    FakeMiniGame* second = WaitForBoard(2);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(FakeMiniGame::started[1], FakeMiniGame::started[0]);
    const float points = SurvivalMode::score;
    // The score must be clearly above zero, since with 0 the check for eight times the score would
    // pass without any multiplying.
    ASSERT_GT(points, 0.5f);
    second->Answer(false);
    EXPECT_FLOAT_EQ(SurvivalMode::score, points * 8) << "multiplied at once";
    ExpectResultsAfter(3);
    EXPECT_FLOAT_EQ(game::ResultsScreen::sharedScore, points * 8);
    // Three fakes are registered and two were played, so another game was available. Seven seconds
    // after the failure are more than enough for it to load, had the run gone on.
    world.StepSeconds(4, kDt);
    EXPECT_EQ(FakeMiniGame::started.size(), 2u) << "no game after the end of the run";
    EXPECT_FALSE(services::AdsService::HasRewarded()) << "the rewarded ad is let go at the end";
}

// With a single game registered there is nothing to move on to, so the life cannot prolong the
// run.
TEST_F(SurvivalModeTest, InTheLastGameTheHeldLifeIsSpentAndTheRunEndsWhetherThePlayerFailsOrNot) {
    for (bool fail : {true, false}) {
        SCOPED_TRACE(fail ? "failed" : "completed");
        // The list is static and WaitForBoard compares its size, so a name left from the first
        // pass would spoil the count in the second.
        FakeMiniGame::started.clear();
        RegisterFakes(1);
        Load();
        EarnExtraLife();
        FakeMiniGame* only = WaitForBoard(1);
        ASSERT_NE(only, nullptr);
        if (fail) {
            only->Answer(false);
        } else {
            // Completing the game takes two correct answers, one per repetition.
            only->Answer(true);
            ASSERT_EQ(WaitForBoard(1, 2), only);
            only->Answer(true);
            // The end of the last repetition hands over to the mode a moment later.
            ASSERT_TRUE(world.StepUntil([&] { return !survival->hasExtraLife; }, 1, kDt));
        }
        EXPECT_FALSE(survival->heart->activeSelf());
        EXPECT_FALSE(survival->hasExtraLife);
        ExpectResultsAfter(3);
        world.StepSeconds(3, kDt);
        EXPECT_EQ(FakeMiniGame::started.size(), 1u);
    }
}

TEST_F(SurvivalModeTest, ARunThatFailsItsFirstRepetitionWithoutALifeScoresZero) {
    for (bool timeOut : {false, true}) {
        SCOPED_TRACE(timeOut ? "timed out" : "wrong answer");
        FakeMiniGame::started.clear();
        // The score is static, so a run must clear it on its own; without that, 5 would show up in
        // the results.
        SurvivalMode::score = 5;  // left from an earlier run
        RegisterFakes(2, timeOut ? 1 : 40);
        Load();
        Decline();
        FakeMiniGame* first = WaitForBoard(1);
        ASSERT_NE(first, nullptr);
        if (!timeOut) first->Answer(false);
        // In the timed-out case the one-second timer runs out first and the results follow about 3
        // s later, which fits in the limit of 5 s.
        ASSERT_TRUE(world.StepUntil([&] { return survival->resultsLayer->activeSelf(); }, 5, kDt));
        EXPECT_FLOAT_EQ(SurvivalMode::score, 0);
        EXPECT_FLOAT_EQ(game::ResultsScreen::sharedScore, 0);
        EXPECT_EQ(FakeMiniGame::started.size(), 1u);
    }
}

TEST_F(SurvivalModeTest, WithoutAnAdTheRunStartsWhenTheCountdownEndsAndHasNoExtraLife) {
    // This has to precede Load, or the scene would already have its ad.
    UseAds(true);
    RegisterFakes(2);
    Load();
    EXPECT_FALSE(services::AdsService::HasRewarded());
    world.Step(1, kDt);
    EXPECT_EQ(survival->rewardedOffer->Find("Alert/txtStarts")->GetComponent<engine::Text>()->text(),
              game::LocalizationText::GetText("rw_starts_noad"))
        << "no ad to promise";
    // The button stays in place but cannot be pressed, so the countdown has to start the run.
    EXPECT_FALSE(survival->watchButton->GetComponent<engine::Button>()->interactable());
    const double opened = engine::Time::unscaledTime;
    ASSERT_TRUE(world.StepUntil([&] { return survival->loadingLayer->activeSelf(); }, 8, kDt));
    EXPECT_NEAR(engine::Time::unscaledTime - opened, 6, 0.15);
    FakeMiniGame* first = WaitForBoard(1);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(survival->heart->activeSelf());
    EXPECT_FALSE(survival->hasExtraLife);
    // Without a life the first failure ends the run.
    first->Answer(false);
    ExpectResultsAfter(3);
}

TEST_F(SurvivalModeTest, LeavingAtAnyMomentLeavesNothingOfTheRunRunningAndTheClockAtFullSpeed) {
    // The four moments differ in what is pending at the exit: the countdown, a reward, the
    // loading, or the next repetition.
    enum class Moment { Offer, RewardOnItsWay, Loading, Playing };
    for (Moment moment : {Moment::Offer, Moment::RewardOnItsWay, Moment::Loading, Moment::Playing}) {
        SCOPED_TRACE(static_cast<int>(moment));
        FakeMiniGame::started.clear();
        RegisterFakes(2);
        Load();
        switch (moment) {
            case Moment::Offer: world.StepSeconds(1, kDt); break;
            case Moment::RewardOnItsWay:
                // The ad was shown this frame; its reward is drained next frame, after the exit.
                ASSERT_TRUE(world.StepUntil([&] { return survival->loadingLayer->activeSelf(); }, 8, kDt));
                ASSERT_FALSE(survival->heart->activeSelf());
                break;
            case Moment::Loading:
                Decline();
                world.StepSeconds(1, kDt);
                ASSERT_TRUE(survival->loadingLayer->activeSelf());
                break;
            case Moment::Playing: {
                Decline();
                FakeMiniGame* game = WaitForBoard(1);
                ASSERT_NE(game, nullptr);
                game->Answer(true);  // its next repetition is on its way
                // Something must be running before the exit, or the later count of 0 would prove
                // nothing.
                ASSERT_GT(engine::Sequences::Count(), 0);
                break;
            }
        }
        // One game has started in the Playing case and none in the others, so the count is
        // compared with its own earlier value.
        const size_t startedBefore = FakeMiniGame::started.size();
        ASSERT_TRUE(world.Tap("Canvas/topBar/btnExit"));
        world.Step(1, kDt);
        EXPECT_EQ(world.scene().name(), "MainMenu");
        EXPECT_EQ(engine::Time::timeScale, 1);
        EXPECT_EQ(engine::Sequences::Count(), 0);
        // Eight seconds outlast whatever was pending. Left one second into the offer, a surviving
        // run would need about 5 s of countdown and at most 2.9 s of loading to start a game.
        world.StepSeconds(8, kDt);
        EXPECT_EQ(world.scene().name(), "MainMenu");
        EXPECT_EQ(engine::Sequences::Count(), 0);
        EXPECT_EQ(FakeMiniGame::started.size(), startedBefore);
    }
}

}  // namespace
