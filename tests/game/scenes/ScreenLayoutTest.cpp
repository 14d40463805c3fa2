// Every screen that is not a game board, in each of its states (dialogs and layers open),
// at every window shape the game supports and in the languages whose texts run longest
// (Russian, German), in Arabic (right to left) and in the scripts with their own faces:
// nothing covers anything, no text is clipped, and in portrait, on a 360 point wide phone
// (a 720 px window at 2x), no text is under 14 points and nothing pressable under 44.
//
// COGNIFLUX_LAYOUT_SHOTS=DIR also saves a picture of each state (DIR/<shape>-<lang>-<state>.png),
// the quickest way to look at every screen after a change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/icons/IconFactory.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/Device.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/ShapingBudget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "game/core/GameCatalogue.h"
#include "game/core/GameHelper.h"
#include "game/core/LocalizationText.h"
#include "game/core/SystemLanguage.h"
#include "game/core/UiKit.h"
#include "game/modes/IqTestMode.h"
#include "game/modes/ModeLayers.h"
#include "game/modes/PauseLayer.h"
#include "game/results/PracticeResultsScreen.h"
#include "game/results/ResultsLayer.h"
#include "game/results/ResultsScreen.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/PracticeScene.h"
#include "game/scenes/SurvivalScene.h"
#include "game/scores/RunHistory.h"
#include "game/shell/FolderChooser.h"
#include "game/shell/HouseAdCards.h"
#include "game/shell/MainMenu.h"
#include "game/shell/ParentalScreen.h"
#include "game/shell/ProgressScreen.h"
#include "engine/platform/TempFolder.h"
#include "game/support/GameContract.h"
#include "game/support/GameTest.h"
#include "game/support/LayoutCheck.h"
#include "services/ads/AdsSdk.h"
#include "services/ads/AdsService.h"
#include "services/leaderboard/DocumentDatabase.h"
#include "services/leaderboard/EmbeddedLeaderboardBackend.h"
#include "support/World.h"

namespace {

using engine::GameObject;
namespace fs = std::filesystem;

// Real window pixels, unlike a canvas size: the test derives both the canvas and the size of a
// point on the phone from them.
struct Shape {
    const char* name;
    int width, height;  // the window, in pixels
};
// The names become part of the test names and the picture files, hence "4x3" and not "4:3", as a
// test name takes only letters, digits and underscores.
const Shape kShapes[] = {{"4x3", 1024, 768}, {"16x10", 1280, 800}, {"16x9", 1280, 720}, {"21x9", 2560, 1080}, {"portrait", 720, 1280}};
// The game's codes, and the system languages that pick them (the menu applies the system's).
struct Language {
    const char* code;
    const char* system;
};
// The game's codes are not language tags: AL goes with de, EG with ar and IN with hi. Both halves
// of an entry must mean the same language, as the test sets both.
const Language kLanguages[] = {{"EN", "en"}, {"RU", "ru"}, {"AL", "de"}, {"EG", "ar"}, {"JA", "ja"}, {"IN", "hi"}};

// What one test instance runs with. The states are not part of it: each instance goes through all
// of them in a loop.
struct Case {
    Shape shape;
    Language language;
};

// A state of a screen: how to get there from a fresh scene.
struct State {
    const char* name;
    // Called on a world that still holds the previous state's scene, so each function has to build
    // a scene of its own before it opens anything.
    std::function<void(testsupport::World&)> show;
};

// A missing object fails the test with its path but does not stop it: the caller gets the null.
GameObject* Find(testsupport::World& world, const char* path) {
    GameObject* o = world.scene().FindByPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
}

// Adds runs that differ from one another but come out the same each time, so a layout fault in the
// progress screen can be repeated.
void AddRuns(int count, const std::string& mode) {
    for (int i = 0; i < count; ++i) {
        game::RunRecord r;
        r.mode = mode;
        r.difficulty = 2;
        // Climbs from 40 in steps of 13 to 118 and starts again at the eighth run, so a chart of
        // 12 runs has both a rise and a drop.
        r.score = 40.0f + 13.0f * static_cast<float>(i % 7);
        // 86400 seconds are a day, so each run falls a day after the one before it, counted from a
        // fixed start and not from the clock.
        r.playedAt = 1780000000 + 86400 * i;
        r.games = {{5, {true, i % 2 == 0}, 1, 10, {}}, {0, {false, true}, 0.5f, 10, {}}, {13, {true}, 1, 30, {}}};
        game::RunHistory::Append(r);
    }
}

// The states capture the helper lambdas by copy, because the list outlives this function; captured
// by reference they would dangle once it returns. The names must stay distinct, as each one names
// a picture file.
std::vector<State> States() {
    auto menu = [](testsupport::World& w) {
        w.NewScene("MainMenu", game::BuildMainMenuScene);
        w.Step(2, 0.05f);
    };
    // Looked up at each call and not kept, since each state builds a new menu with a new
    // controller.
    auto menuController = [](testsupport::World& w) { return w.scene().FindObjectOfType<game::MainMenu>(); };
    auto parents = [](testsupport::World& w) {
        w.NewScene("ParentalScreen", game::BuildParentalScreenScene);
        w.Step(2, 0.05f);
    };
    // The layer is built switched off, the score and the finished run are put in place, and only
    // then is it turned on, so the screen starts with both there. The seconds choose the moment to
    // look at: 0.5 is 10 frames into the opening, 3.0 is 60.
    auto results = [](testsupport::World& w, float seconds) {
        w.NewScene("Results", [](engine::Scene&) { game::BuildResultsLayer(game::ui::Fill(nullptr, "Canvas"))->SetActive(false); });
        game::IqTestMode::score = 123.45f;
        game::RunHistory::RecordFinishedRun("iq", 2, 123.45f);
        w.scene().FindByPath("Canvas/winLayer")->SetActive(true);
        w.StepSeconds(seconds, 0.05f);
    };
    // For layers shown without the scene of their mode. The scene builder holds its own copy of
    // build, so it does not depend on the caller's argument staying alive.
    auto layerScene = [](testsupport::World& w, const std::function<void(GameObject*)>& build) {
        w.NewScene("Layer", [build](engine::Scene&) { build(game::ui::Fill(nullptr, "Canvas")); });
        w.Step(2, 0.05f);
    };
    return {
        {"menu", menu},
        {"rate-prompt", [=](testsupport::World& w) { menu(w); menuController(w)->OpenRateDialog(); w.Step(1); }},
        {"leaderboard", [=](testsupport::World& w) { menu(w); menuController(w)->OpenLeaderboard(); w.Step(2); }},
        {"leaderboard-survival-online",
         [=](testsupport::World& w) {
             menu(w);
             menuController(w)->OpenLeaderboard();
             // The layer gets a frame after it opens and before its buttons are tapped. The taps
             // go through the world, as a player's would, first to the ranking and then to the
             // online list.
             w.Step(1);
             w.Tap(Find(w, "Canvas/leaderboardLayer/card/btnTipoRanking1"));
             w.Tap(Find(w, "Canvas/leaderboardLayer/card/btnChangeLeaderboard/BtnOnline"));
             w.Step(2);
         }},
        {"progress-empty", [=](testsupport::World& w) { menu(w); menuController(w)->OpenProgress(); w.Step(2); }},
        {"progress", [=](testsupport::World& w) { AddRuns(12, "iq"); menu(w); menuController(w)->OpenProgress(); w.Step(2); }},
        {"progress-one-run", [=](testsupport::World& w) { AddRuns(1, "iq"); menu(w); menuController(w)->OpenProgress(); w.Step(2); }},
        {"consent",
         [=](testsupport::World& w) {
             menu(w);
             // The HouseAdCards object is a temporary and gone after this statement, so the dialog
             // being checked must not need it.
             game::HouseAdCards().ShowConsentDialog([](bool) {});
             w.Step(2);
         }},
        {"parents", parents},
        {"parents-delete", [=](testsupport::World& w) { parents(w); w.scene().FindObjectOfType<game::ParentalScreen>()->OnClickDelete(); w.Step(1); }},
        {"parents-online-failed",
         [=](testsupport::World& w) {
             parents(w);
             // Turned on directly, so the state needs no online request that fails.
             w.scene().FindObjectOfType<game::ParentalScreen>()->onlineFailedDialog->SetActive(true);
             w.Step(1);
         }},
        {"export-chooser",
         [=](testsupport::World& w) {
             parents(w);
             const fs::path data = engine::Device::DataFolder();
             // Names from one letter to two words, one of them in Cyrillic, give the rows
             // different widths. The call also makes the folder pick itself and accepts one that
             // is already there.
             for (const char* name : {"Backups", "Documents", "Pictures", "Schule", "Запасные копии", "Z"}) fs::create_directories(data / "pick" / name);
             w.scene().FindObjectOfType<game::ParentalScreen>()->chooser->Open((data / "pick").string(), [](const std::string&) { return std::string(); });
             w.Step(1);
         }},
        {"export-chooser-empty",
         [=](testsupport::World& w) {
             parents(w);
             // A folder of its own, because the data folder has contents of its own, such as the
             // leaderboard file.
             fs::create_directories(fs::path(engine::Device::DataFolder()) / "empty");
             w.scene().FindObjectOfType<game::ParentalScreen>()->chooser->Open(engine::Device::DataFolder() + "/empty", [](const std::string&) { return std::string(); });
             w.Step(1);
         }},
        {"results-opening", [=](testsupport::World& w) { results(w, 0.5f); }},
        {"results-new-best", [=](testsupport::World& w) { results(w, 3.0f); }},
        {"results-name-cut",
         [=](testsupport::World& w) {
             results(w, 3.0f);
             // 33 characters, meant to be more than the field can show. It is typed in after the
             // opening has had its 3 seconds.
             w.scene().FindObjectOfType<game::ResultsScreen>()->nameInput->SetText("Maximilian-Alexander von Habsburg");
             w.Step(1);
         }},
        {"results",
         [=](testsupport::World& w) {
             results(w, 3.0f);
             // Saving changes what the screen shows, so it gets another 3 seconds before the
             // check.
             w.scene().FindObjectOfType<game::ResultsScreen>()->ClickSaveScore();
             w.StepSeconds(3.0f, 0.05f);
         }},
        {"results-review",
         [=](testsupport::World& w) {
             results(w, 3.0f);
             auto* screen = w.scene().FindObjectOfType<game::ResultsScreen>();
             // The review is opened from the screen as it is after saving, so the score is saved
             // and the time stepped first.
             screen->ClickSaveScore();
             w.StepSeconds(3.0f, 0.05f);
             screen->ClickReview();
             w.Step(1);
         }},
        {"practice-menu",
         [](testsupport::World& w) {
             w.NewScene("PracticeGame", game::BuildPracticeScene);
             w.Step(2, 0.05f);
         }},
        {"practice-results",
         [](testsupport::World& w) {
             // The count and the list below belong together, one entry for each of the 6 rounds, 4
             // of them solved. Both are set before the scene is built.
             game::GameHelper::practiceRounds = 6;
             game::GameHelper::practiceRoundsSolved = {1, 0, 1, 1, 0, 1};
             w.NewScene("PracticeGame", game::BuildPracticeScene);
             w.Step(2, 0.05f);
             w.scene().FindByPath("Canvas/winLayer")->SetActive(true);
             w.StepSeconds(6.0f, 0.05f);
             // Named after the game whose name runs longest in this language.
             std::string longest;
             for (int k : game::GameCatalogue::Available()) {
                 const std::string name = game::LocalizationText::GetText(game::GameCatalogue::NameKey(k));
                 // size() counts bytes, so the names are ranked by stored length and not by drawn
                 // width; a tie keeps the first.
                 if (name.size() > longest.size()) longest = name;
             }
             w.scene().FindObjectOfType<game::PracticeResultsScreen>()->gameLabel->SetText(longest);
             w.Step(1);
         }},
        {"loading",
         [=](testsupport::World& w) {
             layerScene(w, [](GameObject* canvas) { game::ui::LoadingLayer(canvas, "loadingLayer", true); });
         }},
        {"help",
         [=](testsupport::World& w) {
             layerScene(w, [](GameObject* canvas) {
                 game::HelpLayer help = game::BuildHelpLayer(canvas, [] {}, [] {});
                 // Under the mode's top bar, as in a mode's scene.
                 GameObject* topBar = game::ui::Fill(canvas, "topBar");
                 game::ui::Frame(topBar, nullptr);
                 game::BuildExitButton(topBar, false);
                 game::ui::IconButton(topBar, "btnHelp", "help", game::ui::ButtonStyle::Secondary, game::ui::kTopRight, {-56, 56}, 64);
                 // No mode runs in this scene to fill in the texts, so those of game 13 are put in
                 // by hand, in the language under test.
                 help.title->SetText(game::LocalizationText::GetText("game_name13"));
                 help.text->SetText(game::LocalizationText::GetText("txt_game13"));
                 // The label is an optional part of the layer, so it may be null.
                 if (help.noShowLabel) help.noShowLabel->SetText(game::LocalizationText::GetText("menu_no_explanation"));
                 help.layer->SetActive(true);
             });
         }},
        {"pause", [=](testsupport::World& w) { layerScene(w, [](GameObject* canvas) { game::BuildPauseLayer(canvas, nullptr)->Pause(); }); }},
        {"survival-offer",
         [](testsupport::World& w) {
             w.NewScene("SurvivalGame", game::BuildSurvivalScene);
             w.Step(2, 0.05f);
         }},
        {"ad-interstitial",
         [=](testsupport::World& w) {
             menu(w);
             game::HouseAdCards().ShowInterstitialCard(services::PromotedMode::Survival, [] {});
             w.Step(2);
         }},
        {"ad-rewarded",
         [=](testsupport::World& w) {
             menu(w);
             game::HouseAdCards().ShowRewardedCard(5, [] {}, [] {});
             w.Step(2);
         }},
    };
}

// Gives each instance its own data folder, preferences and leaderboard, so that what one state
// saves stays out of the player's data and of other tests.
class ScreenLayoutTest : public gametest::GameTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Device::SetHeadless(true);
        previousFolder_ = engine::Device::DataFolder();
        // The preferences are cleared after this switch, and in TearDown before the switch back,
        // so both times the temporary folder is the one in force. Keep that order.
        engine::Device::SetDataFolder(folder_.Path().string());
        engine::PlayerPrefs::DeleteAll();
        services::AdsSdk::Configure({});
        services::AdsService::Reset();
        // The leaderboard is a database file in the temporary folder, so the online list can be
        // opened without a server.
        services::DocumentDatabase::Configure(
            std::make_unique<services::EmbeddedLeaderboardBackend>(folder_.File("leaderboard.sqlite")));
        for (const char* name : {"TestGame", "SurvivalGame", "MainMenu", "ParentalScreen", "PracticeGame"}) {
            engine::SceneManager::RegisterScene(name, [](engine::Scene&) {});
        }
        gametest::RegisterTheGames();
        content::RegisterIconProvider();
    }
    void TearDown() override {
        world_.NewScene("Empty");
        // Objects under the persistent root do not go away with a scene, so they are destroyed by
        // hand, and a frame is stepped before the settings are put back.
        for (auto& child : engine::SceneManager::Persistent()->root()->children()) engine::GameObject::Destroy(child.get());
        world_.Step(1);
        game::RunHistory::DeleteAll();
        engine::Transform::SetCanvasSize({1280, 720});
        engine::Device::SetLanguageOverride("");
        game::ApplyLanguage("EN");
        // Gives up the database in the temporary folder while that folder still exists: folder_ is
        // a member and is destroyed only after TearDown.
        services::DocumentDatabase::Configure(nullptr);
        services::AdsService::Reset();
        services::AdsSdk::Configure({});
        engine::PlayerPrefs::DeleteAll();
        engine::Device::SetDataFolder(previousFolder_);
        engine::Device::SetHeadless(false);
        GameTest::TearDown();
    }
    // Declared before world_ and so destroyed after it, as members go in reverse order: the folder
    // is still there while the world is taken down.
    enginetest::TempFolder folder_;
    std::string previousFolder_;
    testsupport::World world_;
};

// Sets up the window once, then shows each state in turn and checks it. A fault is reported
// without stopping, so one run lists the faults of all states.
TEST_P(ScreenLayoutTest, NothingCoversAnythingAndAPhoneGetsItsMinimums) {
    const Case c = GetParam();
    // The tighter side decides. 2560 by 1080 gives min(2, 1.5) = 1.5 and a canvas of about 1706.7
    // by 720; 720 by 1280 gives min(0.5625, 1.78) = 0.5625 and one of 1280 by 2275.6.
    const float scale = std::min(c.shape.width / 1280.0f, c.shape.height / 720.0f);
    // Null when the variable is not set; rendering is then left off and only the layout is
    // checked.
    const char* shots = std::getenv("COGNIFLUX_LAYOUT_SHOTS");
    if (shots) world_.EnableRendering(c.shape.width, c.shape.height);
    gametest::LayoutRules rules;
    rules.pixelsPerUnit = scale;
    // On the phone a pixel is 360 / 720 = 0.5 points. The 14 points for text are then 28 pixels,
    // or about 50 canvas units at a scale of 0.5625, and the 44 for buttons are 88 pixels, or
    // about 156 units. The wide windows keep the default of the rules.
    if (c.shape.height > c.shape.width) rules.pointsPerPixel = 360.0f / static_cast<float>(c.shape.width);
    for (const State& state : States()) {
        SCOPED_TRACE(state.name);
        // Each state starts without runs or preferences, so the order of the list does not matter:
        // "progress-empty" stays empty wherever it stands.
        game::RunHistory::DeleteAll();
        engine::PlayerPrefs::DeleteAll();
        // Needed besides ApplyLanguage, because the menu applies the system's language when it
        // opens and would otherwise switch to that of the machine.
        engine::Device::SetLanguageOverride(c.language.system);
        game::ApplyLanguage(c.language.code);
        engine::Transform::SetCanvasSize({c.shape.width / scale, c.shape.height / scale}, scale);
        state.show(world_);
        world_.Step(1);
        // Both roots are checked together, since a dialog under the persistent root lies over the
        // scene and neither tree alone shows what covers what.
        const std::vector<std::string> faults =
            gametest::CheckLayout(world_.scene().root(), engine::SceneManager::Persistent()->root(), rules);
        std::string all;
        for (const std::string& f : faults) all += "\n  " + f;
        EXPECT_TRUE(faults.empty()) << state.name << " at " << c.shape.name << " in " << c.language.code << ":" << all;
        if (shots) {
            // Asked for before the extra frame, so the picture is not taken with part of the text
            // still to be shaped.
            engine::ShapingBudget::RequireCompleteFrame();
            world_.Step(1);
            world_.SavePng(std::string(shots) + "/" + c.shape.name + "-" + c.language.code + "-" + state.name + ".png");
        }
        // Without this a card or dialog of one state would still lie over the next one and count
        // as a fault there.
        for (auto& child : engine::SceneManager::Persistent()->root()->children()) engine::GameObject::Destroy(child.get());
        // Statics survive a change of scene, so what a state left in them is cleared by hand.
        game::IqTestMode::score = 0;
        game::GameHelper::survival = false;
    }
}

// Each shape with each language, 5 by 6, makes 30 instances.
std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const Shape& shape : kShapes) {
        for (const Language& language : kLanguages) cases.push_back({shape, language});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayoutTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Gives names such as portrait_RU, so a single shape and language can
                             // be picked with a test filter.
                             return std::string(info.param.shape.name) + "_" + info.param.language.code;
                         });

}  // namespace
