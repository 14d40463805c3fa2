/*
 * Builds the real main menu scene and checks what the player sees against what GameHelper and the
 * preferences hold. A test sets stored values, calls Open, then acts through taps, pointer presses
 * or the menu's own handlers and reads the widgets back. Preferences outlast a scene, so opening
 * the menu again stands for the next visit and shows whether a choice was kept. Scene loads are
 * checked through PendingLoad right after the action that asks for them. Hold times depend on the
 * frame step, so the parental gate is tried at several steps.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WakeUp.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "content/mascot/MascotPictures.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/core/GameHelper.h"
#include "game/core/Mascot.h"
#include "game/core/LocalizationText.h"
#include "game/scenes/MainMenuScene.h"
#include "game/shell/MainMenu.h"
#include "support/World.h"

namespace {

using game::GameHelper;
using game::MainMenu;

class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clearing the preferences and the static game state makes the first Open of each test a
        // first launch, with no stored difficulty, visit count or switches.
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::DeleteAll();
        GameHelper::ResetForTests();
        game::LocalizationText::ResetForTests();
        // Empty builders are enough, because the tests only look at which scene was asked for.
        engine::SceneManager::RegisterScene("ParentalScreen", [](engine::Scene&) {});
        engine::SceneManager::RegisterScene("TestGame", [](engine::Scene&) {});
    }
    // Two frames: the menu stores its visit once its first picture is shown.
    MainMenu* Open() {
        world.NewScene("MainMenu", game::BuildMainMenuScene);
        world.Step(2);
        // The pointer is good until the next scene is built. Tests that open the menu again must
        // take the new one.
        return engine::FindObjectOfType<MainMenu>();
    }
    testsupport::World world;
};

TEST_F(MainMenuTest, FirstLaunchSelectsNormalAndCountsTheVisitWithoutPrompt) {
    MainMenu* menu = Open();
    EXPECT_EQ(GameHelper::difficulty, 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DIFICULTAD", 0), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("RATE_COUNT", -1), 1);
    EXPECT_FALSE(menu->rateDialog->activeSelf());
    // The selected tab stands further in and shows its large picture.
    EXPECT_FLOAT_EQ(menu->difficultyTabs[1]->transform()->anchoredPosition.x, -5);
    // Tabs are indexed from 0 and difficulties from 1, so difficulty 2 is tab 1. The selected tab
    // stands at -5 and the others at -30.
    EXPECT_FLOAT_EQ(menu->difficultyTabs[0]->transform()->anchoredPosition.x, -30);
    EXPECT_TRUE(menu->difficultyTabs[1]->Find("Imagen")->activeSelf());
    EXPECT_FALSE(menu->difficultyTabs[1]->Find("colorDeselected")->activeSelf());
    EXPECT_TRUE(menu->difficultyTabs[0]->Find("colorDeselected")->activeSelf());
}

TEST_F(MainMenuTest, TheHelpSwitchsKnobRunsTheWholeTrackAndTheWholeRowPressesIt) {
    MainMenu* menu = Open();
    engine::GameObject* track = world.scene().FindByPath("Canvas/helpOption/btnToggle/track");
    ASSERT_NE(track, nullptr);
    // World rectangles are compared because the two knobs have different parents, one directly
    // under the track and one under the checkmark.
    const engine::Rect rail = track->transform()->WorldRect();
    const engine::Rect off = track->Find("knobOff")->transform()->WorldRect();
    const engine::Rect on = track->Find("Checkmark/knobOn")->transform()->WorldRect();
    // From one end to the other, a small even margin at each.
    EXPECT_NEAR(off.x - rail.x, rail.xMax() - on.xMax(), 0.5f);
    EXPECT_LT(off.x - rail.x, 8);
    // The knob's travel is the rail less one knob and both margins. With a rail of 100, a knob of
    // 40 and margins of 4, the centres would lie 100 - 40 - 8 = 52 apart.
    EXPECT_NEAR(on.center().x - off.center().x, rail.width - off.width - 2 * (off.x - rail.x), 0.5f);
    // The label is part of the switch: a press on it flips the option.
    const int before = GameHelper::showHelp;
    world.TapAt(menu->helpOptionLabel->transform()->WorldRect().center());
    world.Step();
    EXPECT_NE(GameHelper::showHelp, before);
}

TEST_F(MainMenuTest, RatePromptOpensOnTheThirteenthVisitAndEveryTwelfthAfter) {
    struct Case {
        int stored;
        bool prompt;
    };
    // The stored number counts earlier visits, so 12 means this is the thirteenth. The prompt
    // opens on multiples of 12 but not on 0, and the neighbours 11 and 13 catch a count that is
    // off by one.
    for (Case c : {Case{0, false}, Case{11, false}, Case{12, true}, Case{13, false}, Case{24, true}, Case{36, true}}) {
        engine::PlayerPrefs::SetInt("RATE_COUNT", c.stored);
        MainMenu* menu = Open();
        EXPECT_EQ(menu->rateDialog->activeSelf(), c.prompt) << "stored " << c.stored;
        // The visit is counted whether or not the prompt opens, which moves 12 on to 13 and keeps
        // the prompt from opening again next time.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("RATE_COUNT", -1), c.stored + 1);
    }
}

TEST_F(MainMenuTest, AVisitIsStoredAfterTheFirstPictureOrWhenTheMenuGoesBeforeIt) {
    engine::PlayerPrefs::SetInt("RATE_COUNT", 4);
    // The scene is built directly instead of through Open, whose two frames would already have
    // stored the visit.
    world.NewScene("MainMenu", game::BuildMainMenuScene);
    world.Step();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("RATE_COUNT", -1), 4) << "the first frame waits for no disk";
    world.Step();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("RATE_COUNT", -1), 5);
    world.Step(3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("RATE_COUNT", -1), 5) << "counted once";

    world.NewScene("MainMenu", game::BuildMainMenuScene);
    world.Step();
    // The menu is replaced after a single frame, before its usual moment to store. The count must
    // still go from 5 to 6, so leaving has to store what is pending, and only once.
    world.NewScene("TestGame", [](engine::Scene&) {});
    world.Step();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("RATE_COUNT", -1), 6) << "a menu left in its first frame still counts";
}

TEST_F(MainMenuTest, ParentalGateOpensOnlyOnAReleaseAfterMoreThanTheHoldTime) {
    struct Case {
        int quarterSeconds;  // hold for this many quarter-second frames (exact in binary)
        bool opens;
    };
    // Quarter seconds add up exactly: 10 frames are 2.5 s and stay closed, 11 frames are 2.75 s
    // and open. The limit itself is not enough.
    for (Case c : {Case{1, false}, Case{10, false}, Case{11, true}}) {
        MainMenu* menu = Open();
        engine::GameObject* gate = world.scene().FindByPath("Canvas/btnParental");
        ASSERT_NE(gate, nullptr);
        engine::Vec2 at = gate->transform()->WorldRect().center();
        engine::EventSystem::Instance().PointerDown(at);
        // All the time passes between press and release, so the hold is exactly the number of
        // frames times the step.
        world.Step(c.quarterSeconds, 0.25f);
        EXPECT_EQ(engine::SceneManager::PendingLoad(), "") << "never opens while held";
        EXPECT_GT(menu->parentalRing->fillAmount(), 0.0f);
        // Zero seconds means the next frame is wanted at once. If the loop slept during a hold,
        // the ring would stop filling and the time would not be measured.
        EXPECT_EQ(engine::WakeUp::SecondsFrom(engine::Time::unscaledTime), 0.0) << "a held gate lets the loop sleep";
        engine::EventSystem::Instance().PointerUp(at);
        // The release itself must ask for the scene, since no frame is stepped before this check.
        EXPECT_EQ(engine::SceneManager::PendingLoad() == "ParentalScreen", c.opens) << c.quarterSeconds;
        EXPECT_FLOAT_EQ(menu->parentalRing->fillAmount(), 0.0f);
        // Every release clears the time, whether or not the gate opened, so short presses can't
        // add up to a long one.
        EXPECT_FLOAT_EQ(menu->parentalHoldTime, 0.0f);
        world.Step();
    }
}

TEST_F(MainMenuTest, AHoldOfExactlyTheTimeToOpenStaysClosedAtAnyFrameStep) {
    struct Case {
        float step;
        int framesToTwoAndAHalf;
    };
    // Each pair makes 2.5 s, for example 150 / 60 or 25000 * 0.0001. Steps such as 0.01 have no
    // exact binary form, so a plain running sum can end a little above or below 2.5 and decide
    // wrongly.
    for (Case c : {Case{1.0f / 60, 150}, Case{0.05f, 50}, Case{1.0f / 30, 75}, Case{0.01f, 250}, Case{0.001f, 2500},
                   Case{0.0001f, 25000}}) {
        // One more frame must open the gate even at the smallest step, where the hold is 2.5001 s.
        // Any tolerance for rounding therefore has to stay below 0.0001 s.
        for (int extra : {0, 1}) {
            Open();
            engine::GameObject* gate = world.scene().FindByPath("Canvas/btnParental");
            ASSERT_NE(gate, nullptr);
            const engine::Vec2 at = gate->transform()->WorldRect().center();
            engine::EventSystem::Instance().PointerDown(at);
            world.Step(c.framesToTwoAndAHalf + extra, c.step);
            engine::EventSystem::Instance().PointerUp(at);
            EXPECT_EQ(engine::SceneManager::PendingLoad() == "ParentalScreen", extra == 1)
                << c.framesToTwoAndAHalf + extra << " frames of " << c.step << " s";
            world.Step();
        }
    }
}

TEST_F(MainMenuTest, SoundButtonCyclesThroughThreeStates) {
    MainMenu* menu = Open();
    // Joins the names of all icons that are showing. Two at once would give "onmusicoff" and none
    // an empty string, so each comparison also proves that the other icons are hidden.
    auto icons = [&] {
        return std::string(menu->soundButton->Find("on")->activeSelf() ? "on" : "") +
               (menu->soundButton->Find("musicoff")->activeSelf() ? "musicoff" : "") + (menu->soundButton->Find("off")->activeSelf() ? "off" : "");
    };
    EXPECT_EQ(icons(), "on");
    ASSERT_TRUE(world.Tap("Canvas/btnMute"));
    EXPECT_EQ(GameHelper::soundMode, 1);
    EXPECT_EQ(icons(), "musicoff");
    // In state 1 only the music source is switched off. The listener volume stays at 1, so other
    // sounds can still be heard.
    EXPECT_FALSE(menu->musicSource->enabled());
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 1.0f);
    ASSERT_TRUE(world.Tap("Canvas/btnMute"));
    EXPECT_EQ(GameHelper::soundMode, 2);
    EXPECT_EQ(icons(), "off");
    // State 2 silences everything through the listener, whose volume is shared by all sources and
    // must come back to 1 in state 0.
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.0f);
    ASSERT_TRUE(world.Tap("Canvas/btnMute"));
    EXPECT_EQ(GameHelper::soundMode, 0);
    EXPECT_EQ(icons(), "on");
    EXPECT_TRUE(menu->musicSource->enabled());
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 1.0f);
}

TEST_F(MainMenuTest, HelpToggleFlipsStoresAndShowsTheSavedChoice) {
    MainMenu* menu = Open();
    EXPECT_TRUE(menu->helpToggle->isOn());
    // The handler is called directly, and the widget must follow the option it flips.
    menu->OnClickToggleHelp();
    EXPECT_EQ(GameHelper::showHelp, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SHOW_HELP", -1), 0);
    EXPECT_FALSE(menu->helpToggle->isOn());
    // The next visit shows the stored choice.
    menu = Open();
    // A toggle that only showed its default would be on here, as it was on the first visit.
    EXPECT_FALSE(menu->helpToggle->isOn());
    menu->OnClickToggleHelp();
    EXPECT_EQ(GameHelper::showHelp, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SHOW_HELP", -1), 1);
}

// The switch taps like a player's finger: the choice is stored, the mascot goes, and it
// comes back greeting. In every window shape it stands clear of everything on the menu.
TEST_F(MainMenuTest, TheMascotSwitchIsStoredAndTheMascotGreetsFromACornerClearOfTheMenu) {
    // The provider has to be registered before Open, because the mascot is expected as soon as the
    // menu is built.
    content::RegisterMascotProvider();
    MainMenu* menu = Open();
    ASSERT_NE(menu->mascot, nullptr);
    EXPECT_TRUE(menu->mascotToggle->isOn());
    EXPECT_TRUE(menu->mascot->gameObject()->activeInHierarchy());
    EXPECT_EQ(menu->mascot->mood(), game::Mascot::Mood::Greeting);
    EXPECT_EQ(menu->mascotOptionLabel->text(), game::LocalizationText::GetText("menu_mascot"));

    ASSERT_TRUE(world.Tap("Canvas/mascotOption/btnToggle"));
    EXPECT_FALSE(GameHelper::showMascot);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SHOW_MASCOT", -1), 0);
    EXPECT_FALSE(menu->mascotToggle->isOn());
    EXPECT_FALSE(menu->mascot->gameObject()->activeInHierarchy());
    menu = Open();
    EXPECT_FALSE(menu->mascotToggle->isOn()) << "the next visit shows the stored choice";
    // A mascot that is switched off still exists and is only inactive, so the next tap can bring
    // it back without rebuilding the menu.
    EXPECT_FALSE(menu->mascot->gameObject()->activeInHierarchy());
    ASSERT_TRUE(world.Tap("Canvas/mascotOption/btnToggle"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SHOW_MASCOT", -1), 1);
    EXPECT_TRUE(menu->mascot->gameObject()->activeInHierarchy());
    EXPECT_EQ(menu->mascot->mood(), game::Mascot::Mood::Greeting);

    // The shapes are 4:3, 16:9, 21:9 and an upright 9:16, where 1280 / 0.5625 gives about 2275.6.
    for (engine::Vec2 canvas : {engine::Vec2{1280, 960}, engine::Vec2{1280, 720}, engine::Vec2{1680, 720}, engine::Vec2{1280, 2275.6f}}) {
        for (bool mirrored : {false, true}) {
            SCOPED_TRACE(std::to_string(canvas.x) + " x " + std::to_string(canvas.y) + (mirrored ? " mirrored" : ""));
            // Size and mirroring are set before Open, so that the menu is laid out and the mascot
            // placed for this shape.
            engine::Transform::SetCanvasSize(canvas);
            engine::Transform::SetMirrored(mirrored);
            menu = Open();
            engine::GameObject* mascot = menu->mascot->gameObject();
            ASSERT_TRUE(mascot->activeInHierarchy());
            const engine::Rect box = menu->mascot->Box();
            const engine::Rect screen = engine::Transform::CanvasRect();
            EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.xMax() <= screen.width && box.yMax() <= screen.height);
            std::vector<engine::Rect> menuParts;
            for (const auto& child : world.scene().root()->Find("Canvas")->children()) {
                // The mascot would overlap itself, and hidden children take up no room. The menu
                // is opened ten times in this test, short of the thirteenth visit, so the rate
                // prompt stays closed.
                if (child.get() == mascot || !child->activeSelf()) continue;
                game::Mascot::CollectTaken(child.get(), nullptr, menuParts);
            }
            for (const engine::Rect& r : menuParts) {
                // The comparisons are strict, so parts that only touch are allowed: a box ending
                // at x = 100 does not overlap a part starting at 100.
                EXPECT_FALSE(box.x < r.xMax() && r.x < box.xMax() && box.y < r.yMax() && r.y < box.yMax())
                    << "over a part at " << r.x << ", " << r.y;
            }
        }
    }
    // Canvas size and mirroring are shared by all scenes, so they are put back for the tests that
    // follow.
    engine::Transform::SetCanvasSize({1280, 720});
    engine::Transform::SetMirrored(false);
}

TEST_F(MainMenuTest, LaunchingAndReturningSetTheModeFlags) {
    MainMenu* menu = Open();
    // Mode 0 asks for no scene, while mode 1 below loads the test game.
    menu->LaunchMode(0);
    EXPECT_EQ(engine::SceneManager::PendingLoad(), "");
    GameHelper::practice = true;
    GameHelper::survival = true;
    Open();  // returning from a mode
    EXPECT_FALSE(GameHelper::survival);
    EXPECT_TRUE(GameHelper::practice) << "left as it was until a mode is launched";
    // The menu is looked up again because the pointer from the first Open belongs to the scene
    // that was replaced.
    engine::FindObjectOfType<MainMenu>()->LaunchMode(1);
    EXPECT_EQ(engine::SceneManager::PendingLoad(), "TestGame");
    EXPECT_FALSE(GameHelper::practice);
}

TEST_F(MainMenuTest, ADamagedStoredDifficultyFallsBackToNormal) {
    // 7 is outside the three difficulties. The fallback is also written back, so the stored value
    // is repaired and not just ignored for this visit.
    engine::PlayerPrefs::SetInt("DIFICULTAD", 7);
    Open();
    EXPECT_EQ(GameHelper::difficulty, 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DIFICULTAD", 0), 2);
}

}  // namespace
