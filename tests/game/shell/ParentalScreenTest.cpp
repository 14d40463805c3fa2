#include "game/shell/ParentalScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Device.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "engine/platform/TempFolder.h"
#include "engine/ui/Text.h"
#include "game/core/LocalizationText.h"
#include "engine/ui/BackAction.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/Toggle.h"
#include "game/scores/OnlineLeaderboard.h"
#include "game/scores/PlayerData.h"
#include "services/leaderboard/HttpLeaderboardBackend.h"
#include "game/shell/FolderChooser.h"
#include "services/leaderboard/DocumentDatabase.h"
#include "services/leaderboard/EmbeddedLeaderboardBackend.h"
#include "services/ads/AdsSdk.h"
#include "services/ads/AdsTestFixture.h"
#include "services/ads/ConsentStore.h"
#include "services/share/ShareSheet.h"
#include "support/World.h"

namespace game {
namespace {

class ParentalScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        // Links are logged, not opened in a browser.
        engine::Device::SetHeadless(true);
        services::ShareSheet::SetInstance(std::make_unique<services::DesktopShareSheet>());
        services::AdsConfig config;
        config.presenter = &presenter_;
        config.consentStore = &consentStore_;
        services::AdsSdk::Configure(config);
        world_.NewScene("ParentalScreen", BuildParentalScreenScene);
        screen_ = world_.scene().FindObjectOfType<ParentalScreen>();
        ASSERT_NE(screen_, nullptr);
    }
    // Runs even when a test stopped at a failed ASSERT, which is why the data folder is restored
    // here and not at the end of the test that moved it. The scene is replaced before the
    // main-thread queue is cleared, so work queued while the screen goes away is dropped as well.
    void TearDown() override {
        services::DocumentDatabase::Configure(nullptr);
        if (!savedFolder_.empty()) engine::Device::SetDataFolder(savedFolder_);
        world_.NewScene("Empty");
        engine::MainThread::Clear();
        // The ads module holds plain pointers to presenter_ and consentStore_; they have to be let
        // go before the fixture is destroyed.
        services::AdsSdk::Configure({});
        engine::Device::SetHeadless(false);
        engine::Log::SetQuiet(false);
    }

    // Names are paths below the canvas: "card/btnRate" taps "Canvas/card/btnRate".
    bool Tap(const std::string& name) { return world_.Tap("Canvas/" + name); }
    // Steps frames until pred holds, giving the leaderboard's worker real time to answer.
    bool StepUntilAnswered(const std::function<bool()>& pred) {
        // The pause comes only on frames where pred does not hold yet. The callers ignore the
        // result and assert the state themselves, so a wait that runs out shows up as a failed
        // assertion just after it.
        return world_.StepUntil(
            [&] {
                if (pred()) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            },
            600.0f);
    }

    // Declared before world_ and so destroyed after it: objects in the last scene can still reach
    // the presenter and the consent store while they are being destroyed.
    services::adstest::FakeAdPresenter presenter_;
    services::MemoryConsentStore consentStore_;
    testsupport::World world_;
    // Owned by the scene, not by the fixture. A test that builds the scene again has to look it up
    // again, because the old screen went with the old scene.
    ParentalScreen* screen_ = nullptr;
    std::string savedFolder_;  // the data folder to restore, when a test moved it
};

TEST_F(ParentalScreenTest, TheButtonsOpenTheStorePagesAndRecommendTheApp) {
    EXPECT_EQ(screen_->titleLabel->text(), LocalizationText::GetText("parent_title"));
    EXPECT_EQ(screen_->consentLabel->text(), LocalizationText::GetText("parent_consent"));

    // The store's web pages: nothing on a desktop opens the store app's market:// links.
    const std::string rate = engine::Settings::GetString("store.playStoreGame");
    const std::string more = engine::Settings::GetString("store.moreGamesPage");
    ASSERT_EQ(rate.rfind("https://", 0), 0u);
    ASSERT_EQ(more.rfind("https://", 0), 0u);
    // If both pages had the same address, the check after the second tap would pass on the URL
    // left by the first.
    ASSERT_NE(rate, more);
    ASSERT_TRUE(Tap("card/btnRate"));
    EXPECT_EQ(engine::Device::LastOpenedURL(), rate);
    ASSERT_TRUE(Tap("card/btnMore"));
    EXPECT_EQ(engine::Device::LastOpenedURL(), more);

    ASSERT_TRUE(Tap("card/btnRecommend"));
    EXPECT_EQ(services::DesktopShareSheet::Last().kind, "text");
    EXPECT_EQ(services::DesktopShareSheet::Last().message, engine::Settings::GetString("store.playStoreGame"));
    EXPECT_EQ(services::DesktopShareSheet::Last().title, engine::Settings::GetString("share.title"));
    EXPECT_EQ(services::DesktopShareSheet::Last().subject, "Quorvel games");
}

TEST_F(ParentalScreenTest, TheAdPrivacyChoiceCanBeChangedAfterItWasGiven) {
    // Nothing has asked the consent module yet: the screen has it updated first.
    ASSERT_TRUE(Tap("card/btnConsent"));
    world_.Step(3);
    // Each question shown adds one callback to consentAnswers, so its size counts the questions
    // asked, and calling an entry answers that question.
    ASSERT_EQ(presenter_.consentAnswers.size(), 1u);
    ASSERT_TRUE(Tap("card/btnConsent"));
    world_.Step(3);
    EXPECT_EQ(presenter_.consentAnswers.size(), 1u) << "a second press while the question is open asks nothing";

    presenter_.consentAnswers[0](true);
    world_.Step(3);
    EXPECT_EQ(consentStore_.Get(), services::ConsentAnswer::Accepted);
    EXPECT_FALSE(screen_->ConsentFormOpen());

    // Asked again although it was answered, and the new answer replaces the old one.
    ASSERT_TRUE(Tap("card/btnConsent"));
    world_.Step(3);
    // The first callback stays in the list after it was used; the second question is therefore
    // entry 1.
    ASSERT_EQ(presenter_.consentAnswers.size(), 2u);
    presenter_.consentAnswers[1](false);
    world_.Step(3);
    EXPECT_EQ(consentStore_.Get(), services::ConsentAnswer::Rejected);
}

TEST_F(ParentalScreenTest, BackReturnsToTheMainMenu) {
    // Registered scenes outlast a test, and the next test needs this one too, so it is added only
    // when absent. An empty builder is enough, as only the scene's name is looked at.
    if (!engine::SceneManager::HasScene("MainMenu")) engine::SceneManager::RegisterScene("MainMenu", [](engine::Scene&) {});
    world_.Step();  // ExitButton wires its button when it starts
    ASSERT_TRUE(Tap("btnBack"));
    // The tap only requests the load and the next frame carries it out, so the request is checked
    // before the step and the scene after it.
    EXPECT_EQ(engine::SceneManager::PendingLoad(), "MainMenu");
    world_.Step();
    EXPECT_EQ(world_.scene().name(), "MainMenu");
}

TEST_F(ParentalScreenTest, TheBackKeyLeavesAsTheBackButtonDoes) {
    if (!engine::SceneManager::HasScene("MainMenu")) engine::SceneManager::RegisterScene("MainMenu", [](engine::Scene&) {});
    world_.Step();
    ASSERT_TRUE(engine::HandleBack());
    EXPECT_EQ(engine::SceneManager::PendingLoad(), "MainMenu");
}

// Tries the three ways out of the question in turn: the No button, the back key and the Yes
// button. The stored key stands for the player's data; its value 3 does not matter, only whether
// the key is still there, and it has to survive the first two.
TEST_F(ParentalScreenTest, DeletingTheDataAsksFirstAndOnlyTheDeleteButtonDeletes) {
    engine::PlayerPrefs::SetInt("DIFICULTAD", 3);
    ASSERT_TRUE(Tap("card/btnDelete"));
    ASSERT_TRUE(screen_->deleteDialog->activeSelf());
    EXPECT_EQ(screen_->deleteQuestionLabel->text(), LocalizationText::GetText("data_confirm"));
    ASSERT_TRUE(Tap("dialogDelete/card/btnNo"));
    EXPECT_FALSE(screen_->deleteDialog->activeSelf());
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("DIFICULTAD")) << "cancel keeps everything";

    ASSERT_TRUE(Tap("card/btnDelete"));
    EXPECT_TRUE(engine::HandleBack()) << "the back key closes the question too";
    EXPECT_FALSE(screen_->deleteDialog->activeSelf());
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("DIFICULTAD"));

    ASSERT_TRUE(Tap("card/btnDelete"));
    ASSERT_TRUE(Tap("dialogDelete/card/btnYes"));
    world_.Step(3);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("DIFICULTAD"));
    EXPECT_EQ(screen_->dataStatusLabel->text(), LocalizationText::GetText("data_deleted"));
}

TEST_F(ParentalScreenTest, WhenTheLeaderboardCannotDeleteThePlayerIsAskedBeforeAnythingGoes) {
    enginetest::TempFolder folder;
    auto backend = std::make_unique<services::EmbeddedLeaderboardBackend>(folder.File("leaderboard.sqlite"));
    // Has to come before the backend is moved into DocumentDatabase, since the local pointer is
    // null afterwards.
    backend->SetFailAll(true, "the service cannot be reached");
    services::DocumentDatabase::Configure(std::move(backend));
    engine::PlayerPrefs::SetInt("DIFICULTAD", 3);

    ASSERT_TRUE(Tap("card/btnDelete"));
    ASSERT_TRUE(Tap("dialogDelete/card/btnYes"));
    // Read without stepping a frame: the status changes within the tap, while the failure comes
    // later from the leaderboard's worker.
    EXPECT_EQ(screen_->dataStatusLabel->text(), LocalizationText::GetText("data_deleting"));
    StepUntilAnswered([&] { return screen_->onlineFailedDialog->activeSelf(); });
    ASSERT_TRUE(screen_->onlineFailedDialog->activeSelf());
    EXPECT_EQ(screen_->onlineFailedLabel->text(), LocalizationText::GetText("data_online_failed"));
    // The refusal alone deletes nothing here; the local data waits for the choice made in this
    // second dialog.
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("DIFICULTAD"));
    ASSERT_TRUE(Tap("dialogOnlineFailed/card/btnKeep"));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("DIFICULTAD"));
    EXPECT_EQ(screen_->dataStatusLabel->text(), LocalizationText::GetText("data_kept"));

    // The whole path is walked again because keeping the data ended the first attempt. The backend
    // still fails, so the same dialog comes back and its other button can be tried.
    ASSERT_TRUE(Tap("card/btnDelete"));
    ASSERT_TRUE(Tap("dialogDelete/card/btnYes"));
    StepUntilAnswered([&] { return screen_->onlineFailedDialog->activeSelf(); });
    ASSERT_TRUE(Tap("dialogOnlineFailed/card/btnHereOnly"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("DIFICULTAD"));
    EXPECT_EQ(screen_->dataStatusLabel->text(), LocalizationText::GetText("data_deleted_here"));
}

TEST_F(ParentalScreenTest, TheExportIsWrittenToTheFolderThePlayerPicks) {
    enginetest::TempFolder data;
    // Remembered before the folder is moved, so that TearDown can put it back wherever this test
    // stops.
    savedFolder_ = engine::Device::DataFolder();
    engine::Device::SetDataFolder(data.Path().string());
    // This folder is what row0 opens below. The file must then be in it and not in the folder the
    // chooser started from, which tells the picked folder apart from the default one.
    std::filesystem::create_directories(data.Path() / "exports");

    ASSERT_TRUE(Tap("card/btnExport"));
    ASSERT_TRUE(screen_->chooser->IsOpen());
    EXPECT_EQ(screen_->chooser->Folder(), data.Path().string()) << "it opens at the data folder";
    ASSERT_TRUE(Tap("dialogFolder/card/list/row0"));
    ASSERT_TRUE(Tap("dialogFolder/card/btnHere"));
    const std::filesystem::path written = data.Path() / "exports" / PlayerData::kExportFileName;
    EXPECT_TRUE(std::filesystem::exists(written));
    EXPECT_FALSE(std::filesystem::exists(data.Path() / PlayerData::kExportFileName));
    EXPECT_FALSE(screen_->chooser->IsOpen());
    // Searches for the path inside the label instead of comparing the whole text, so the wording
    // around it is free to differ.
    EXPECT_NE(screen_->dataStatusLabel->text().find(written.string()), std::string::npos) << screen_->dataStatusLabel->text();

    // Escape closes the chooser and exports nothing.
    ASSERT_TRUE(Tap("card/btnExport"));
    EXPECT_TRUE(engine::HandleBack());
    EXPECT_FALSE(screen_->chooser->IsOpen());
}

// The parents' "Online leaderboard" switch: stored, applied to every request at once,
// shown as it is when the area opens again, reachable by keyboard, and not turned back on
// by deleting the player's data.
TEST_F(ParentalScreenTest, TheOnlineLeaderboardSwitchIsKeptAndStopsEveryRequestAtOnce) {
    // The fixture built its screen before the preferences were emptied, so the scene is made
    // again: only then does the switch show its default, which is on.
    engine::PlayerPrefs::DeleteAll();
    world_.NewScene("ParentalScreen", BuildParentalScreenScene);
    world_.Step(1);
    screen_ = world_.scene().FindObjectOfType<ParentalScreen>();
    const auto order = engine::KeyboardFocus::Instance().Order();
    EXPECT_NE(std::find(order.begin(), order.end(), screen_->onlineToggle->gameObject()), order.end());
    EXPECT_TRUE(screen_->onlineToggle->isOn());
    EXPECT_EQ(screen_->onlineLabel->text(), "Online leaderboard: on");

    ASSERT_TRUE(Tap("card/onlineOption/btnOnline"));
    // The fallback is 1, so reading 0 proves that the choice was really stored; a missing key
    // would read as on.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(OnlineLeaderboard::kPrefKey, 1), 0);
    EXPECT_FALSE(services::HttpLeaderboardBackend::RequestsAllowed());
    EXPECT_EQ(screen_->onlineLabel->text(), "Online leaderboard: off");

    world_.NewScene("ParentalScreen", BuildParentalScreenScene);
    world_.Step(1);
    screen_ = world_.scene().FindObjectOfType<ParentalScreen>();
    EXPECT_FALSE(screen_->onlineToggle->isOn()) << "the stored choice, when the area opens again";
    EXPECT_EQ(screen_->onlineLabel->text(), "Online leaderboard: off");
    // Unlike PlayerPrefs::DeleteAll, which empties the preferences at the start and end of this
    // test, this deletion leaves the parents' choice in place.
    PlayerData::DeleteAll();
    EXPECT_FALSE(OnlineLeaderboard::IsOn()) << "deleting the player's data keeps the parents' off";
    EXPECT_FALSE(services::HttpLeaderboardBackend::RequestsAllowed());

    // Turns the switch on again through the screen, which also lifts the process-wide block on
    // requests; otherwise it would stay in force for the tests that follow.
    ASSERT_TRUE(Tap("card/onlineOption/btnOnline"));
    EXPECT_TRUE(OnlineLeaderboard::IsOn());
    EXPECT_TRUE(services::HttpLeaderboardBackend::RequestsAllowed());
    engine::PlayerPrefs::DeleteAll();
}

}  // namespace
}  // namespace game
