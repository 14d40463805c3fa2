// The results screen of the IQ test and of survival on its real layer, with the local
// tables in memory and the online leaderboard in an embedded database file: what enters
// the tables, what reaches the online store, and what the screen shows when.
#include "game/results/ResultsScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Device.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/TempFolder.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/GameHelper.h"
#include "game/core/Mascot.h"
#include "game/core/UiKit.h"
#include "engine/ui/BackAction.h"
#include "game/modes/SurvivalMode.h"
#include "game/modes/IqTestMode.h"
#include "game/results/ResultsLayer.h"
#include "game/scores/LocalScoreTable.h"
#include "game/core/LocalizationText.h"
#include "game/support/GameTest.h"
#include "services/ads/AdsSdk.h"
#include "services/ads/AdsService.h"
#include "services/leaderboard/DocumentDatabase.h"
#include "services/leaderboard/EmbeddedLeaderboardBackend.h"
#include "services/leaderboard/LeaderboardStore.h"
#include "support/VisibleNames.h"
#include "support/World.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using game::GameHelper;
using game::LocalizationText;
using game::LocalScoreTable;
using game::ResultsScreen;

constexpr float kDt = 0.05f;

struct OnlineEntry {
    std::string name;
    std::string score;
};

class ResultsScreenTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        previousFolder_ = engine::Device::DataFolder();
        engine::Device::SetDataFolder(folder_.Path().string());
        PlayerPrefs::DeleteAll();
        services::AdsSdk::Configure({});
        services::AdsService::Reset();
        services::DocumentDatabase::Configure(
            std::make_unique<services::EmbeddedLeaderboardBackend>(folder_.File("leaderboard.sqlite")));
        ResultsScreen::shownScore = ResultsScreen::sharedScore = 0;
        deviceId_ = engine::Device::UniqueIdentifier();
    }

    void TearDown() override {
        // Leaving the screen may save a score the test left unsaved; let it finish.
        world_.NewScene("Empty");
        WaitForOnlineSave();
        services::DocumentDatabase::Configure(nullptr);
        services::AdsService::Reset();
        PlayerPrefs::DeleteAll();
        engine::Device::SetDataFolder(previousFolder_);
        ResultsScreen::shownScore = ResultsScreen::sharedScore = 0;
        GameTest::TearDown();
    }

    // A scene holding the results layer, shown as a mode shows it at the end: the mode's
    // score set, then the layer activated.
    ResultsScreen* Show(float score) {
        world_.NewScene("Results", [this](engine::Scene&) {
            layer_ = game::BuildResultsLayer(game::ui::Fill(nullptr, "Canvas"));
            layer_->SetActive(false);
        });
        if (GameHelper::survival) {
            game::SurvivalMode::score = score;
            game::IqTestMode::score = score + 1000;  // the other mode's score must not be read
        } else {
            game::IqTestMode::score = score;
            game::SurvivalMode::score = score + 1000;
        }
        layer_->SetActive(true);
        return layer_->GetComponent<ResultsScreen>();
    }

    // Steps frames, giving the database's worker real time to answer.
    bool StepUntil(const std::function<bool()>& pred, float seconds = 30) {
        return world_.StepUntil(
            [&] {
                if (pred()) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            },
            seconds, kDt);
    }

    // Waits for the dialog, types name (none when empty) and presses save.
    void Save(ResultsScreen* resultsScreen, const std::string& name) {
        ASSERT_TRUE(StepUntil([&] { return resultsScreen->saveScoreDialog->activeSelf(); }, 4));
        if (!name.empty()) resultsScreen->nameInput->SetText(name);
        ASSERT_TRUE(world_.Tap(resultsScreen->saveScoreDialog->Find("card/btnSave")));
        EXPECT_FALSE(resultsScreen->saveScoreDialog->activeSelf());
    }
    // Until the read-compare-write of the online save has ended, whatever it decided.
    void WaitForOnlineSave() { ASSERT_TRUE(StepUntil([] { return services::LeaderboardStore::PendingSaves() == 0; })); }

    // This device's document in collection, read straight from the database.
    std::optional<OnlineEntry> Online(const std::string& collection, const std::string& id = "") {
        auto task = services::DocumentDatabase::DefaultInstance()
                        .Collection(collection)
                        .Document(id.empty() ? deviceId_ : id)
                        .GetSnapshotAsync();
        EXPECT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
        EXPECT_TRUE(task.IsSuccessful()) << task.Error();
        const services::DocumentSnapshot& doc = task.Result();
        if (!doc.exists) return std::nullopt;
        return OnlineEntry{doc.fields.at("name").ToString(), doc.fields.at("score").ToString()};
    }
    void PutOnline(const std::string& collection, const std::string& id, const std::string& name, float score) {
        auto task = services::DocumentDatabase::DefaultInstance().Collection(collection).Document(id).SetAsync(
            {{"name", name}, {"score", score}});
        ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
        ASSERT_TRUE(task.IsSuccessful()) << task.Error();
    }

    static std::string Cell(GameObject* list, int row, const char* column) {
        return list->GetChild(row)->Find(column)->GetComponent<engine::Text>()->text();
    }
    // A full table of the current mode: 100, 90, ..., 10.
    static void FillLocalTable() {
        for (int p = 0; p < 10; ++p) LocalScoreTable::Current().Insert(100.0f - 10.0f * p, std::string("P").append(std::to_string(p)));
    }

    enginetest::TempFolder folder_;
    std::string previousFolder_;
    std::string deviceId_;
    testsupport::World world_;
    GameObject* layer_ = nullptr;
};

TEST_F(ResultsScreenTest, ANameCutAtTwentyCharactersSaysSoAndTheSharedPictureLiesAboveTheConfetti) {
    ResultsScreen* screen = Show(100);
    ASSERT_TRUE(StepUntil([&] { return screen->saveScoreDialog->activeSelf(); }, 4));
    engine::GameObject* hint = screen->saveScoreDialog->Find("card/txtNameCut");
    ASSERT_NE(hint, nullptr);
    world_.Step(1, kDt);
    EXPECT_FALSE(hint->activeSelf());
    screen->nameInput->SetText("Maximilian-Alexander von Habsburg");
    world_.Step(1, kDt);
    EXPECT_EQ(screen->nameInput->text(), "Maximilian-Alexander");
    EXPECT_TRUE(hint->activeSelf()) << "the end of the name was dropped: the dialog says so";
    EXPECT_EQ(hint->GetComponent<engine::Text>()->text(), LocalizationText::GetText("rnk_name_cut"));
    screen->nameInput->SetText("Max");
    world_.Step(1, kDt);
    EXPECT_FALSE(hint->activeSelf());

    // The picture a share sends is drawn after the confetti, so none of it lies over the score.
    const auto index = [&](const char* name) {
        const auto& children = layer_->children();
        for (size_t i = 0; i < children.size(); ++i) {
            if (children[i]->name() == name) return static_cast<int>(i);
        }
        return -1;
    };
    ASSERT_GE(index("OverlayParticles"), 0);
    EXPECT_GT(index("zonaCapura"), index("OverlayParticles"));
}

TEST_F(ResultsScreenTest, OnlyAScoreAboveTheTenthEntryIsOfferedAndAScoreNotOfferedNeverGoesOnline) {
    struct Case {
        float score;
        int position;  // -1: not offered
    };
    int round = 0;
    for (Case c : {Case{0, -1}, Case{10, -1}, Case{5, -1}, Case{10.5f, 9}, Case{95, 1}}) {
        SCOPED_TRACE(c.score);
        // Each case on empty online tables: leaving the previous screen may have saved.
        world_.NewScene("Empty");
        WaitForOnlineSave();
        services::DocumentDatabase::Configure(std::make_unique<services::EmbeddedLeaderboardBackend>(
            folder_.File("round" + std::to_string(++round) + ".sqlite")));
        PlayerPrefs::DeleteAll();
        FillLocalTable();
        PutOnline("leaderboard2", "other-device", "Zoe", 77);
        ResultsScreen* resultsScreen = Show(c.score);
        if (c.score == 0) {
            EXPECT_EQ(resultsScreen->pointsLabel->text(), ResultsScreen::PointsText(0)) << "a score of 0 is shown at once";
        }

        bool dialogSeen = false;
        ASSERT_TRUE(StepUntil([&] {
            dialogSeen = dialogSeen || resultsScreen->saveScoreDialog->activeSelf();
            return resultsScreen->exitButton->activeSelf();
        }, 8));
        // The online top ten came back, so the database had its chance to answer.
        ASSERT_TRUE(StepUntil([&] { return Cell(resultsScreen->onlineScoreList, 0, "Name") == "Zoe"; }));
        EXPECT_EQ(dialogSeen, c.position >= 0);
        if (c.position >= 0) {
            EXPECT_EQ(resultsScreen->scorePosition, c.position);
            EXPECT_EQ(resultsScreen->positionLabel->text(),
                      LocalizationText::GetText("rnk_position") + ": " + std::to_string(c.position + 1));
        }
        EXPECT_EQ(services::LeaderboardStore::PendingSaves(), 0);
        EXPECT_FALSE(Online("leaderboard2")) << "nothing is written online without a save";
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("ScorePoints_Dif29"), 10) << "the table is unchanged without a save";
    }
}

TEST_F(ResultsScreenTest, NoWayOfLeavingLosesAQualifyingScore) {
    if (!engine::SceneManager::HasScene("MainMenu")) engine::SceneManager::RegisterScene("MainMenu", [](engine::Scene&) {});
    struct Case {
        const char* way;
        bool waitForDialog;
        const char* typed;
        std::function<void(ResultsScreen*)> leave;
        const char* stored;
    };
    const Case cases[] = {
        {"back key on the dialog", true, "Kim", [](ResultsScreen*) { EXPECT_TRUE(engine::HandleBack()); }, "Kim"},
        {"exit with the dialog open", true, "Lou", [](ResultsScreen* w) { w->ReturnToMainMenu(); }, "Lou"},
        {"screen closed with the dialog open", true, "", [this](ResultsScreen*) { world_.NewScene("Empty"); }, "Player"},
        {"screen closed before the dialog", false, "", [this](ResultsScreen*) { world_.NewScene("Empty"); }, "Player"},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        world_.NewScene("Empty");
        WaitForOnlineSave();
        services::DocumentDatabase::Configure(std::make_unique<services::EmbeddedLeaderboardBackend>(
            folder_.File("leave" + std::to_string(++round) + ".sqlite")));
        PlayerPrefs::DeleteAll();
        ResultsScreen* resultsScreen = Show(42);
        if (c.waitForDialog) {
            ASSERT_TRUE(StepUntil([&] { return resultsScreen->saveScoreDialog->activeSelf(); }, 4));
            resultsScreen->nameInput->SetText(c.typed);
        } else {
            world_.StepSeconds(1, kDt);
        }
        c.leave(resultsScreen);
        world_.Step();
        world_.NewScene("Empty");
        WaitForOnlineSave();
        EXPECT_EQ(PlayerPrefs::GetString("ScoreName_Dif20"), c.stored);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("ScorePoints_Dif20"), 42);
        EXPECT_EQ(PlayerPrefs::GetString("ScoreName_Dif21"), "") << "saved once";
        std::optional<OnlineEntry> online = Online("leaderboard2");
        ASSERT_TRUE(online);
        EXPECT_EQ(online->name, c.stored);
        EXPECT_EQ(online->score, "42");
    }
}

// The name field and the save apply the rule the leaderboard service applies, case by case
// from the table both share: what shows nothing is no name, what cannot be seen is
// removed, and no letter carries a tower of marks.
TEST_F(ResultsScreenTest, TypedNamesAreKeptAsTheSharedTableOfNamesSays) {
    float score = 10;
    for (const testsupport::NameCase& c : testsupport::VisibleNameCases()) {
        SCOPED_TRACE(c.line);
        PlayerPrefs::DeleteAll();
        ResultsScreen* resultsScreen = Show(++score);
        Save(resultsScreen, c.input);
        WaitForOnlineSave();
        const std::string stored = c.refused ? "Player" : c.expected;
        EXPECT_EQ(PlayerPrefs::GetString("ScoreName_Dif20"), stored);
        std::optional<OnlineEntry> online = Online("leaderboard2");
        ASSERT_TRUE(online);
        EXPECT_EQ(online->name, stored);
    }
}

TEST_F(ResultsScreenTest, TheCountUpNeverShowsMoreThanTheScore) {
    ResultsScreen* resultsScreen = Show(45.99f);
    float highest = 0;
    for (int frame = 0; frame < 300; ++frame) {  // 3 s: the 46 ticks take about 1.2 s
        world_.Step(1, 0.01f);
        highest = std::max(highest, resultsScreen->CountUpScore());
    }
    EXPECT_LE(highest, 45.99f);
    EXPECT_FLOAT_EQ(resultsScreen->CountUpScore(), 45.99f);
    EXPECT_EQ(resultsScreen->pointsLabel->text(), ResultsScreen::PointsText(45.99f));
}

TEST_F(ResultsScreenTest, SavingWithoutANameStoresPlayerLocallyAndOnlineAndTheTopTenIsReloaded) {
    ResultsScreen* resultsScreen = Show(30);
    Save(resultsScreen, "");
    EXPECT_EQ(PlayerPrefs::GetString("ScoreName_Dif20"), "Player");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("ScorePoints_Dif20"), 30);
    EXPECT_EQ(Cell(resultsScreen->localScoreList, 0, "Name"), "Player");
    EXPECT_EQ(Cell(resultsScreen->localScoreList, 0, "Points"), "30.00");

    ASSERT_TRUE(StepUntil([&] { return resultsScreen->OnlineSaveDone(); }));
    std::optional<OnlineEntry> online = Online("leaderboard2");
    ASSERT_TRUE(online);
    EXPECT_EQ(online->name, "Player");
    EXPECT_EQ(online->score, "30");
    // After the write the shown top ten is read again and holds the new score.
    ASSERT_TRUE(StepUntil([&] { return Cell(resultsScreen->onlineScoreList, 0, "Name") == "Player"; }));
    EXPECT_EQ(Cell(resultsScreen->onlineScoreList, 0, "Points"), "30.00");
    EXPECT_FLOAT_EQ(ResultsScreen::shownScore, 0);
    EXPECT_FLOAT_EQ(ResultsScreen::sharedScore, 30);
}

TEST_F(ResultsScreenTest, OnlineTheDeviceKeepsOnlyItsBestScore) {
    struct Case {
        float score;
        const char* name;
        const char* onlineName;  // the document after this save
        const char* onlineScore;
    };
    // The first save writes; an equal score leaves the document as it was, name included;
    // a higher one replaces it.
    const Case cases[] = {{50, "Ana", "Ana", "50"}, {50, "Bea", "Ana", "50"}, {62.5f, "Cid", "Cid", "62.5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResultsScreen* resultsScreen = Show(c.score);
        Save(resultsScreen, c.name);
        WaitForOnlineSave();
        std::optional<OnlineEntry> online = Online("leaderboard2");
        ASSERT_TRUE(online);
        EXPECT_EQ(online->name, c.onlineName);
        EXPECT_EQ(online->score, c.onlineScore);
    }
    // Every save entered the local table, the equal one below the first.
    EXPECT_EQ(PlayerPrefs::GetString("ScoreName_Dif20"), "Cid");
    EXPECT_EQ(PlayerPrefs::GetString("ScoreName_Dif21"), "Ana");
    EXPECT_EQ(PlayerPrefs::GetString("ScoreName_Dif22"), "Bea");
}

TEST_F(ResultsScreenTest, ASurvivalSaveAtHardGoesOnlyToTheHardSurvivalTables) {
    GameHelper::survival = true;
    GameHelper::difficulty = 3;
    ResultsScreen* resultsScreen = Show(40);
    EXPECT_FLOAT_EQ(ResultsScreen::sharedScore, 40) << "survival shows SurvivalGame's score";
    Save(resultsScreen, "Sam");
    ASSERT_TRUE(StepUntil([&] { return resultsScreen->OnlineSaveDone(); }));

    EXPECT_EQ(PlayerPrefs::GetString("ScoreName_Dif3_SURV0"), "Sam");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("ScorePoints_Dif3_SURV0"), 40);
    EXPECT_FALSE(PlayerPrefs::HasKey("ScorePoints_Dif30"));
    for (const auto* names : {&GameHelper::kTestCollections, &GameHelper::kSurvivalCollections}) {
        for (const std::string& collection : *names) {
            SCOPED_TRACE(collection);
            std::optional<OnlineEntry> online = Online(collection);
            EXPECT_EQ(online.has_value(), collection == "leaderboardSurvivor3");
            if (online) {
                EXPECT_EQ(online->score, "40");
            }
        }
    }
}

TEST_F(ResultsScreenTest, ASaveDuringTheCountUpLeavesTheShownAndSharedScoreIntact) {
    // 200 ticks of at least 0.025 s: the count-up is still running when the dialog opens.
    ResultsScreen* resultsScreen = Show(200);
    ASSERT_TRUE(StepUntil([&] { return resultsScreen->saveScoreDialog->activeSelf(); }, 4));
    ASSERT_LT(resultsScreen->CountUpScore(), 200) << "the count-up must still be running for this case";
    ASSERT_TRUE(world_.Tap(resultsScreen->saveScoreDialog->Find("card/btnSave")));
    EXPECT_FLOAT_EQ(ResultsScreen::shownScore, 0);
    EXPECT_FLOAT_EQ(ResultsScreen::sharedScore, 200);

    world_.StepSeconds(12, kDt);
    EXPECT_EQ(resultsScreen->pointsLabel->text(), ResultsScreen::PointsText(200));
    EXPECT_EQ(resultsScreen->capturePointsLabel->text(), ResultsScreen::PointsText(200));
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("ScorePoints_Dif20"), 200);
    WaitForOnlineSave();
    std::optional<OnlineEntry> online = Online("leaderboard2");
    ASSERT_TRUE(online);
    EXPECT_EQ(online->score, "200");
}

TEST_F(ResultsScreenTest, TheDifficultyBadgeShowsOnlyItsOwnDifficultyAndNothingOutsideOneToThree) {
    for (int d : {1, 2, 3, 7}) {
        SCOPED_TRACE(d);
        GameHelper::difficulty = d;
        ResultsScreen* resultsScreen = Show(12);
        for (int chip = 1; chip <= 3; ++chip) {
            EXPECT_EQ(resultsScreen->difficultyBadge->Find(std::to_string(chip))->activeSelf(), chip == d) << chip;
        }
        EXPECT_EQ(resultsScreen->pointsPrefix, d == 7 ? "ScorePoints" : "ScorePoints_Dif" + std::to_string(d));
    }
}

TEST_F(ResultsScreenTest, TheScreenOpensOnItsBannerShowsTheTablesAt2Point5AndTheExitAndShareButtonsAt5Seconds) {
    constexpr float dt = 0.01f;  // each of the two waits may end up to a frame late
    ResultsScreen* resultsScreen = Show(20);
    auto state = [&] {
        std::string s;
        for (GameObject* o : {resultsScreen->openingBanner, resultsScreen->scoreLayers[0], resultsScreen->tableSwitch, resultsScreen->saveScoreDialog,
                              resultsScreen->exitButton, resultsScreen->shareButton}) {
            s += o->activeSelf() ? '1' : '0';
        }
        return s;
    };
    // banner, local table, switch, dialog, exit, share
    EXPECT_EQ(state(), "100000");
    world_.StepSeconds(2.4f, dt);
    EXPECT_EQ(state(), "100000");
    world_.StepSeconds(0.2f, dt);
    EXPECT_EQ(state(), "011100");
    EXPECT_FALSE(resultsScreen->scoreLayers[1]->activeSelf());
    world_.StepSeconds(2.3f, dt);
    EXPECT_EQ(state(), "011100");
    world_.StepSeconds(0.2f, dt);
    EXPECT_EQ(state(), "011111") << "the dialog stays until the player saves";
}

// The mascot on the score card: proud of a score that beats the table's best (a first
// score beats an empty table), waving at any other, away when switched off.
TEST_F(ResultsScreenTest, TheMascotIsProudOfANewBestAndWavesAtAnyOtherScore) {
    using game::Mascot;
    struct Case {
        float score;
        bool fullTable;
        bool newBest;
    };
    for (const Case& c : {Case{42, false, true}, Case{120, true, true}, Case{100, true, false}, Case{55, true, false}, Case{0, false, false}}) {
        SCOPED_TRACE(std::to_string(c.score) + (c.fullTable ? " over a full table" : " over an empty table"));
        PlayerPrefs::DeleteAll();
        if (c.fullTable) FillLocalTable();
        ResultsScreen* resultsScreen = Show(c.score);
        world_.Step(1, kDt);
        EXPECT_EQ(resultsScreen->NewBest(), c.newBest);
        ASSERT_NE(resultsScreen->mascot, nullptr);
        EXPECT_TRUE(resultsScreen->mascot->gameObject()->activeInHierarchy());
        EXPECT_EQ(resultsScreen->mascot->mood(), c.newBest ? Mascot::Mood::Proud : Mascot::Mood::Greeting);
        // The new best is kept as long as the screen shows; a wave goes back to calm.
        world_.StepSeconds(4, kDt);
        EXPECT_EQ(resultsScreen->mascot->mood(), c.newBest ? Mascot::Mood::Proud : Mascot::Mood::Idle);
        world_.NewScene("Empty");
        WaitForOnlineSave();
    }
    Mascot::SetEnabled(false);
    ResultsScreen* resultsScreen = Show(42);
    world_.Step(1, kDt);
    EXPECT_FALSE(resultsScreen->mascot->gameObject()->activeInHierarchy());
}

}  // namespace
