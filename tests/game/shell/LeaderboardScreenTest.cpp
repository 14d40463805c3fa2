/*
 * Runs the leaderboard layer against a real local score table and an embedded database, both kept
 * in a temporary folder. Scores are stored first, then Open builds the layer as a scene and the
 * tests read the row texts, overlays and preferences that result. Local rows are there at once,
 * while online rows come from the database's worker and need frames stepped until the reply is
 * delivered. The mode and the difficulty live in GameHelper and the stored preferences, which
 * outlast a scene, so the fixture clears them before and after each test.
 */
#include "game/scores/ScoreWidgets.h"
#include "game/shell/LeaderboardScreen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/TempFolder.h"
#include "engine/ui/Text.h"
#include "game/core/GameHelper.h"
#include "game/core/UiKit.h"
#include "game/scores/LocalScoreTable.h"
#include "game/shell/LeaderboardLayer.h"
#include "game/core/LocalizationText.h"
#include "services/leaderboard/DocumentDatabase.h"
#include "services/leaderboard/EmbeddedLeaderboardBackend.h"
#include "support/World.h"

namespace game {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;

class LeaderboardScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The earlier data folder is kept so that TearDown can put it back. The new one is set
        // before preferences, log and database are touched.
        previousFolder_ = engine::Device::DataFolder();
        engine::Device::SetDataFolder(folder_.Path().string());
        logPath_ = (folder_.Path() / "test.log").string();
        engine::Log::OpenFile(logPath_);
        // Quiet mode still lets lines reach the file opened above, and LogText depends on that.
        engine::Log::SetQuiet(true);
        PlayerPrefs::DeleteAll();
        GameHelper::ResetForTests();
        // The database file lies in this test's own folder, so no online score carries over from
        // another test. Configure takes ownership of the backend.
        auto backend = std::make_unique<services::EmbeddedLeaderboardBackend>((folder_.Path() / "leaderboard.sqlite").string());
        services::DocumentDatabase::Configure(std::move(backend));
    }

    void TearDown() override {
        // The scene is replaced first, so the screen goes while its database is still configured.
        world_.NewScene("Empty");
        services::DocumentDatabase::Configure(nullptr);
        PlayerPrefs::DeleteAll();
        GameHelper::ResetForTests();
        engine::Log::CloseFile();
        engine::Log::SetQuiet(false);
        engine::Device::SetDataFolder(previousFolder_);
    }

    // Steps frames (the frame loop drains the main-thread queue) until pred holds, giving
    // the database's worker real time to answer.
    bool StepUntil(const std::function<bool()>& pred) {
        return world_.StepUntil(
            [&] {
                // The condition is tested before the sleep, so one that already holds costs no
                // waiting. The sleep is real time because stepped frames alone could run out
                // before the worker thread has answered.
                if (pred()) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            },
            600.0f);
    }

    void Put(const std::string& collection, const std::string& id, const std::string& name, float score) {
        auto task = services::DocumentDatabase::DefaultInstance().Collection(collection).Document(id).SetAsync(
            {{"name", name}, {"score", score}});
        // Waiting here means the score is stored before the test goes on to open a screen. A
        // failed ASSERT leaves only this helper, and the test itself carries on.
        ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
        ASSERT_TRUE(task.IsSuccessful()) << task.Error();
    }

    // A new screen, as the main menu builds it (the layer wakes when the scene is built).
    void Open() {
        world_.NewScene("Menu", [this](engine::Scene&) {
            layer_ = BuildLeaderboardLayer(ui::Fill(nullptr, "Canvas"), [this] { ++closed_; });
        });
        // Each Open replaces layer_ and board_, since the earlier objects belong to the scene that
        // was replaced. Don't keep row or button pointers across a call.
        board_ = layer_->GetComponent<LeaderboardScreen>();
        ASSERT_NE(board_, nullptr);
    }

    // Paths are relative to the layer and so begin with "card/", without the canvas or layer name.
    GameObject* At(const std::string& path) const { return layer_->Find(path); }
    bool Tap(const std::string& path) { return world_.Tap(At(path)); }
    // The text of one cell: column is "Position", "Name" or "Points".
    std::string Cell(GameObject* list, int row, const char* column) const {
        return list->GetChild(row)->Find(column)->GetComponent<engine::Text>()->text();
    }
    std::string Local(int row, const char* column) const { return Cell(board_->localScoreList, row, column); }
    std::string Online(int row, const char* column) const { return Cell(board_->onlineScoreList, row, column); }
    // The overlay marks the mode that is not shown: with survival on screen, button 0 has it and
    // button 1 does not.
    bool OverlayShown(int button) const { return board_->modeButtons[button]->Find("selected")->activeSelf(); }

    // The file is read afresh on each call, so lines written since the last call are included.
    std::string LogText() const {
        std::ifstream in(logPath_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    enginetest::TempFolder folder_;
    std::string previousFolder_;
    std::string logPath_;
    testsupport::World world_;
    GameObject* layer_ = nullptr;
    LeaderboardScreen* board_ = nullptr;
    int closed_ = 0;
};

TEST_F(LeaderboardScreenTest, ShowsTheLocalTableOfTheModeWithEmptyPositionsBlank) {
    // The first argument is the difficulty and the second is survival. Of the four tables' entries
    // only the two for difficulty 2 without survival may appear, as the other two would show a
    // wrong difficulty or mode.
    LocalScoreTable(2, false).Insert(50.0f, "Ana");
    LocalScoreTable(2, false).Insert(12.5f, "");
    LocalScoreTable(2, true).Insert(99.0f, "Sam");
    LocalScoreTable(3, false).Insert(77.0f, "Hard");
    Open();

    EXPECT_EQ(Local(0, "Position"), "1");
    EXPECT_EQ(Local(0, "Name"), "Ana");
    EXPECT_EQ(Local(0, "Points"), "50.00");
    // The score stored with an empty name is shown under a default name, which sets it apart from
    // the unused rows below with their blank names.
    EXPECT_EQ(Local(1, "Name"), "Player");
    EXPECT_EQ(Local(1, "Points"), "12.50");
    for (int row = 2; row < 10; ++row) {
        // Unused rows keep their number: row index 2 shows "3" and index 9 shows "10".
        EXPECT_EQ(Local(row, "Position"), std::to_string(row + 1));
        EXPECT_EQ(Local(row, "Name"), "") << row;
        EXPECT_EQ(Local(row, "Points"), game::kNoScore) << row;
    }
    EXPECT_EQ(board_->pointsPrefix, "ScorePoints_Dif2");
    EXPECT_EQ(board_->namePrefix, "ScoreName_Dif2");

    // The IQ test is shown: its button is plain, the survival one carries the overlay.
    EXPECT_FALSE(OverlayShown(0));
    EXPECT_TRUE(OverlayShown(1));
    // Only the badge of the current difficulty, the local layer first, localised labels.
    EXPECT_FALSE(board_->difficultyBadge->Find("1")->activeSelf());
    EXPECT_TRUE(board_->difficultyBadge->Find("2")->activeSelf());
    EXPECT_FALSE(board_->difficultyBadge->Find("3")->activeSelf());
    EXPECT_TRUE(board_->scoreLayers[0]->activeSelf());
    EXPECT_FALSE(board_->scoreLayers[1]->activeSelf());
    EXPECT_EQ(At("card/btnChangeLeaderboard/BtnOnline/txt")->GetComponent<engine::Text>()->text(),
              LocalizationText::GetText("rnk_global"));
    EXPECT_EQ(board_->deviceId, engine::Device::UniqueIdentifier());
}

TEST_F(LeaderboardScreenTest, TheFirstPressRefreshesAndPressingTheShownModeAgainDoesNothing) {
    LocalScoreTable iq(2, false);
    iq.Insert(50.0f, "Ana");
    Open();
    // -1 stands for no press yet. It differs from both mode indexes, so the first press counts as
    // a change even for the mode already on screen.
    ASSERT_EQ(board_->lastModePressed, -1);

    // The IQ test is already shown, yet the first press reloads it.
    iq.Insert(60.0f, "Bea");
    ASSERT_TRUE(Tap("card/btnTipoRanking0"));
    EXPECT_EQ(board_->lastModePressed, 0);
    EXPECT_EQ(Local(0, "Name"), "Bea");
    EXPECT_EQ(PlayerPrefs::GetInt("SURVIVOR_LEADERBOARD", -1), 0);
    EXPECT_FALSE(GameHelper::survival);

    // This score is higher than Bea's, so any reload would put Cid in the first row. Bea staying
    // there shows that the second press read nothing.
    iq.Insert(80.0f, "Cid");
    ASSERT_TRUE(Tap("card/btnTipoRanking0"));
    EXPECT_EQ(Local(0, "Name"), "Bea") << "a second press of the shown mode must not reload";
    EXPECT_FALSE(OverlayShown(0));
    EXPECT_TRUE(OverlayShown(1));

    // The other mode is a change, and after it the first one is a change again.
    ASSERT_TRUE(Tap("card/btnTipoRanking1"));
    ASSERT_TRUE(Tap("card/btnTipoRanking0"));
    // Cid appears only now, because going to survival and back made mode 0 a change again.
    EXPECT_EQ(Local(0, "Name"), "Cid");
}

TEST_F(LeaderboardScreenTest, ChoosingSurvivalIsRememberedByTheNextScreen) {
    LocalScoreTable(2, false).Insert(50.0f, "Ana");
    LocalScoreTable(2, true).Insert(70.0f, "Sam");
    Open();
    ASSERT_TRUE(Tap("card/btnTipoRanking1"));
    EXPECT_TRUE(GameHelper::survival);
    // The choice is stored at the press, not when the screen closes, so the next screen can read
    // it.
    EXPECT_EQ(PlayerPrefs::GetInt("SURVIVOR_LEADERBOARD"), 1);
    EXPECT_EQ(Local(0, "Name"), "Sam");
    EXPECT_TRUE(OverlayShown(0));
    EXPECT_FALSE(OverlayShown(1));

    // Leaving: the menu clears survival; a new screen reads the choice back.
    GameHelper::survival = false;
    Open();
    EXPECT_TRUE(GameHelper::survival);
    // The survival table has its own key suffix, so both modes keep separate scores for one
    // difficulty.
    EXPECT_EQ(board_->pointsPrefix, "ScorePoints_Dif2_SURV");
    EXPECT_EQ(Local(0, "Name"), "Sam");
    EXPECT_TRUE(OverlayShown(0));
    EXPECT_FALSE(OverlayShown(1));

    // Back to the IQ test, and a new screen shows the IQ test with matching overlays.
    ASSERT_TRUE(Tap("card/btnTipoRanking0"));
    EXPECT_EQ(PlayerPrefs::GetInt("SURVIVOR_LEADERBOARD"), 0);
    GameHelper::survival = false;
    Open();
    EXPECT_FALSE(GameHelper::survival);
    EXPECT_EQ(Local(0, "Name"), "Ana");
    EXPECT_FALSE(OverlayShown(0));
    EXPECT_TRUE(OverlayShown(1));
}

TEST_F(LeaderboardScreenTest, OnlineRowsFillWhenTheReplyArrives) {
    // The collection name ends in the difficulty, and survival has its own name. Sam and Hard have
    // the highest scores here, so reading a wrong collection would put one of them in the first
    // row.
    Put("leaderboard2", "devA", "Ana", 150.5f);
    Put("leaderboard2", "devB", "Bob", 90.0f);
    Put("leaderboard2", "devC", "Cid", 12.25f);
    Put("leaderboardSurvivor2", "devS", "Sam", 300.0f);
    Put("leaderboard3", "devH", "Hard", 400.0f);
    Open();
    // The reply has not been delivered yet: the rows are blank.
    EXPECT_EQ(Online(0, "Name"), "");
    EXPECT_EQ(Online(0, "Points"), game::kNoScore);

    // The first row is enough to wait for, as the checks that follow expect the whole reply to be
    // in place in the same frame.
    ASSERT_TRUE(StepUntil([&] { return Online(0, "Name") == "Ana"; }));
    EXPECT_EQ(Online(0, "Position"), "1");
    EXPECT_EQ(Online(0, "Points"), "150.50");
    EXPECT_EQ(Online(1, "Name"), "Bob");
    EXPECT_EQ(Online(1, "Points"), "90.00");
    EXPECT_EQ(Online(2, "Position"), "3");
    EXPECT_EQ(Online(2, "Name"), "Cid");
    EXPECT_EQ(Online(2, "Points"), "12.25");
    for (int row = 3; row < 10; ++row) {
        EXPECT_EQ(Online(row, "Position"), std::to_string(row + 1));
        EXPECT_EQ(Online(row, "Name"), "") << row;
        EXPECT_EQ(Online(row, "Points"), game::kNoScore) << row;
    }

    ASSERT_TRUE(Tap("card/btnChangeLeaderboard/BtnOnline"));
    EXPECT_FALSE(board_->scoreLayers[0]->activeSelf());
    EXPECT_TRUE(board_->scoreLayers[1]->activeSelf());
    EXPECT_TRUE(At("card/btnChangeLeaderboard/BtnOnline/fondo")->activeSelf());
    EXPECT_FALSE(At("card/btnChangeLeaderboard/BtnLocal/fondo")->activeSelf());

    // Survival reads its own collection.
    ASSERT_TRUE(Tap("card/btnTipoRanking1"));
    EXPECT_EQ(Online(0, "Name"), "") << "the rows are blanked for the new mode";
    ASSERT_TRUE(StepUntil([&] { return Online(0, "Name") == "Sam"; }));
    // Survival has one entry, so a second row still reading "Bob" would be left over from the
    // other mode.
    EXPECT_EQ(Online(1, "Name"), "");
}

TEST_F(LeaderboardScreenTest, AReplyForAnEarlierModeDoesNotOverwriteTheNewerOne) {
    // Five names with scores from 100 down to 96 fill rows 0 to 4, while survival fills only row
    // 0. A stale reply that was written would therefore show in rows 1 to 4.
    for (int i = 0; i < 5; ++i) Put("leaderboard2", "iq" + std::to_string(i), "IQ" + std::to_string(i), 100.0f - i);
    Put("leaderboardSurvivor2", "devS", "Sam", 300.0f);
    Open();
    // Switch before the IQ test's reply comes back; the worker answers in order, so the
    // stale reply is delivered first.
    board_->OnClickMode(1);
    ASSERT_TRUE(StepUntil([&] { return Online(0, "Name") == "Sam"; }));
    // Sam is already on screen, and these extra frames give a late reply the chance to overwrite
    // him before the rows are checked.
    world_.Step(5);
    for (int row = 1; row < 10; ++row) EXPECT_EQ(Online(row, "Name"), "") << row;
    EXPECT_NE(LogText().find("Read all data from the users collection."), std::string::npos);
}

TEST_F(LeaderboardScreenTest, ShowingTheLayerAgainRefreshesAndKeepsTheChosenTable) {
    Open();
    ASSERT_TRUE(Tap("card/btnChangeLeaderboard/BtnOnline"));
    ASSERT_TRUE(Tap("card/btnClose"));
    // Closing only hides the layer, so the same screen object is woken again below and still knows
    // which table was chosen.
    EXPECT_FALSE(layer_->activeSelf());
    EXPECT_EQ(closed_, 1);

    LocalScoreTable(2, false).Insert(33.0f, "New");
    // Activating the layer reloads the local rows before the next line runs, with no frame stepped
    // in between.
    layer_->SetActive(true);
    EXPECT_EQ(Local(0, "Name"), "New");
    EXPECT_TRUE(board_->scoreLayers[1]->activeSelf()) << "the online table was the last one shown";
}

TEST_F(LeaderboardScreenTest, ADifficultyOutsideOneToThreeAsksForNoOnlineTable) {
    // This entry must not appear for difficulty 7. It waits for the valid request at the end of
    // the test.
    Put("leaderboard2", "devA", "Ana", 150.5f);
    GameHelper::difficulty = 7;
    // An unknown difficulty uses the bare prefix, so row 0 is read from "ScorePoints" plus "0".
    // The values are written straight to the preferences under those keys.
    PlayerPrefs::SetFloat("ScorePoints0", 20.0f);
    PlayerPrefs::SetString("ScoreName0", "Odd");
    Open();
    EXPECT_NE(LogText().find("no online table for difficulty 7"), std::string::npos);
    EXPECT_EQ(board_->pointsPrefix, "ScorePoints");
    EXPECT_EQ(Local(0, "Name"), "Odd");
    for (const char* chip : {"1", "2", "3"}) EXPECT_FALSE(board_->difficultyBadge->Find(chip)->activeSelf()) << chip;

    // A valid difficulty asks again, and only that request fills the rows.
    GameHelper::difficulty = 2;
    // Refresh reads the difficulty again, so the open screen can change tables without being
    // rebuilt.
    board_->Refresh();
    ASSERT_TRUE(StepUntil([&] { return Online(0, "Name") == "Ana"; }));
}

}  // namespace
}  // namespace game
