/*
 * Runs the main menu: it restores the stored difficulty and sound state, puts the texts in the
 * player's language, places the mascot and starts the chosen mode or opens a layer. OnEnable
 * resets what an earlier visit may have left in the globals; Start does the work needed once per
 * load, such as consent, the visit count and the labels. Choices are kept in GameHelper for the
 * game scenes, and difficulty and help are also written to PlayerPrefs. Most linked objects are
 * optional and tested before use, so a menu lacking some of them still works.
 */
#include "game/shell/MainMenu.h"

#include <algorithm>

#include "game/scores/DailyTest.h"
#include "game/shell/ProgressScreen.h"

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WakeUp.h"
#include "engine/platform/Device.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameHelper.h"
#include "game/core/Mascot.h"
#include "game/core/MascotPlacement.h"
#include "game/core/SoundState.h"
#include "game/core/LocalizationText.h"
#include "game/core/SystemLanguage.h"
#include "services/ads/ConsentFlow.h"

namespace game {

int MainMenu::StoredDifficulty() {
    int stored = engine::PlayerPrefs::GetInt("DIFICULTAD", 2);
    if (stored < 1 || stored > 3) {
        // Only the menu writes this key, always 1 to 3; anything else is damage.
        engine::Log::Warning("The stored difficulty " + std::to_string(stored) + " is not 1, 2 or 3; using 2");
        return 2;
    }
    return stored;
}

void MainMenu::OnEnable() {
    // A hold that began on an earlier visit (the scene changed under the finger) ends here.
    parentalHeld = false;
    // The leaderboard and the survival game both leave this set, so the menu puts it back to the
    // IQ test.
    GameHelper::survival = false;
    SelectDifficulty(StoredDifficulty());
    LoadSoundState();
}

void MainMenu::Start() {
    consent_ = services::ConsentFlow::Create(engine::Settings::GetStringList("ads.testDevices"));
    consent_->Start();
    audioSource = GetComponent<engine::AudioSource>();
    engine::Device::KeepScreenOn();
    SelectDifficulty(StoredDifficulty());

    int visits = engine::PlayerPrefs::GetInt("RATE_COUNT", 0);
    // Counts earlier visits: the first reads 0 and is left out by the first test, since 0 % 12 is
    // also 0. The 13th visit reads 12 and the 25th reads 24, and both open the dialog.
    if (visits >= 1 && visits % 12 == 0) OpenRateDialog();
    // Held in memory first and written later by StoreVisit, either after the wait or when the menu
    // is destroyed.
    visitToStore_ = visits + 1;
    StartCoroutine(StoreVisitAfterFirstPicture());

    engine::Log::Info("This system is in " + engine::Device::SystemLanguageName());
    // Set before the labels below, which look their texts up in the current language.
    ApplyLanguage(LanguageCodeFor(engine::Device::SystemLanguage()));

    // Accepts a null label, so a menu built without some of the texts needs no checks of its own.
    auto set = [](engine::Text* label, const char* key) {
        if (label) label->SetText(LocalizationText::GetText(key));
    };
    set(difficultyLabel, "menu_diff");
    set(helpOptionLabel, "menu_explanation");
    set(mascotOptionLabel, "menu_mascot");
    set(rankingLabel, "menu_ranking");
    set(progressLabel, "prg_title");
    set(dailyLabel, "daily_test");
    if (streakLabel) streakLabel->SetText(StreakText());
    if (progressLayer) {
        if (auto* screen = progressLayer->GetComponentInChildren<ProgressScreen>(true)) screen->SetLabels();
    }
    set(rateDialogLabel, "txt_rate");
    set(rateYesLabel, "txt_si");
    set(rateNoLabel, "txt_no");
    set(iqTestLabel, "menu_iqtest");
    set(survivalLabel, "menu_survival");
    set(practiceLabel, "menu_practice");
    set(leaderboardIqTestLabel, "menu_iqtest");
    set(leaderboardSurvivalLabel, "menu_survival");
    set(parentalLabel, "parent_hold");
    // The help option is read back at launch; the toggle shows it.
    LoadHelpToggle();
    ShowMascot();
}

void MainMenu::Update() {
    if (!parentalHeld) return;
    parentalHoldTime += engine::Time::deltaTime;
    // Keeps the length of the latest frame; the release uses it to decide how much rounding to
    // forgive.
    parentalHoldStep = engine::Time::deltaTime;
    if (parentalRing) parentalRing->SetFillAmount(static_cast<float>(parentalHoldTime / parentalHoldToOpen));
    // A finger held still sends no events: without the next frame asked for, an idle loop
    // would sleep, the ring stop and the hold go untimed until the release.
    engine::WakeUp::In(0);
}

// Takes 1 for the IQ test, 2 for survival and 3 for practice; any other number plays the sound and
// does nothing more. Both flags are written in each case because the leaderboard may have switched
// survival on while the menu was open.
void MainMenu::LaunchMode(int n) {
    if (audioSource && touchSound) audioSource->PlayOneShot(touchSound);
    switch (n) {
        case 1:
            GameHelper::survival = false;
            GameHelper::practice = false;
            engine::SceneManager::LoadScene("TestGame");
            break;
        case 2:
            GameHelper::survival = true;
            GameHelper::practice = false;
            engine::SceneManager::LoadScene("SurvivalGame");
            break;
        case 3:
            GameHelper::survival = false;
            GameHelper::practice = true;
            engine::SceneManager::LoadScene("PracticeGame");
            break;
        default: break;
    }
}

engine::Sequence MainMenu::StoreVisitAfterFirstPicture() {
    co_await engine::Wait(0);
    StoreVisit();
}

void MainMenu::StoreVisit() {
    // A value below zero means there is nothing left to write, so of the coroutine and OnDestroy
    // the first to arrive stores the visit and the second does nothing.
    if (visitToStore_ < 0) return;
    engine::PlayerPrefs::SetInt("RATE_COUNT", visitToStore_);
    visitToStore_ = -1;
}

// Leaving the menu before the coroutine resumes would otherwise lose the visit.
void MainMenu::OnDestroy() { StoreVisit(); }

// Expects 1 to 3. The value goes to the game and to storage before the tabs are touched, and
// onDifficultyShown runs last, when the tabs already show the new choice.
void MainMenu::SelectDifficulty(int difficulty) {
    GameHelper::difficulty = difficulty;
    engine::PlayerPrefs::SetInt("DIFICULTAD", difficulty);
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* button = difficultyTabs[i];
        if (!button) continue;
        // Tabs count from 0 and difficulties from 1, so difficulty 2 selects tab 1.
        bool selected = i == difficulty - 1;
        engine::Transform* t = button->transform();
        // The selected tab stands further in from the left edge, large and undimmed.
        t->SetAnchoredPosition({selected ? -5.0f : -30.0f, t->anchoredPosition.y});
        if (auto* o = button->Find("Imagen")) o->SetActive(selected);
        if (auto* o = button->Find("ImagenSmall")) o->SetActive(!selected);
        if (auto* o = button->Find("colorDeselected")) o->SetActive(!selected);
    }
    if (onDifficultyShown) onDifficultyShown();
}

void MainMenu::LoadSoundState() {
    // 0 is sound on, 1 is music off, and any other value is treated as 2, everything off.
    int state = GameHelper::soundMode == 0 || GameHelper::soundMode == 1 ? GameHelper::soundMode : 2;
    if (soundButton) {
        if (auto* o = soundButton->Find("on")) o->SetActive(state == 0);
        if (auto* o = soundButton->Find("off")) o->SetActive(state == 2);
        if (auto* o = soundButton->Find("musicoff")) o->SetActive(state == 1);
    }
    ApplySoundState(musicSource);
}

void MainMenu::OnClickChangeSound() {
    // Steps 0, 1, 2 and back to 0. A value outside that range, shown as off, also goes to 0, just
    // as a press on off does.
    GameHelper::soundMode = GameHelper::soundMode == 0 ? 1 : GameHelper::soundMode == 1 ? 2 : 0;
    LoadSoundState();
}

void MainMenu::OnClickToggleHelp() {
    // Anything other than 1 counts as off, so the first press on an odd value turns help on.
    GameHelper::showHelp = GameHelper::showHelp == 1 ? 0 : 1;
    LoadHelpToggle();
    engine::PlayerPrefs::SetInt("SHOW_HELP", GameHelper::showHelp);
}

void MainMenu::LoadHelpToggle() {
    if (helpToggle) helpToggle->SetIsOn(GameHelper::showHelp == 1, false);
}

void MainMenu::OnClickToggleMascot() {
    Mascot::SetEnabled(!Mascot::Enabled());
    ShowMascot();
}

void MainMenu::ShowMascot() {
    if (mascotToggle) mascotToggle->SetIsOn(Mascot::Enabled(), false);
    if (!mascot) return;
    engine::GameObject* figure = mascot->gameObject();
    // Hidden before anything is decided, so that the returns below, for a disabled mascot or no
    // free place, leave it hidden.
    figure->SetActive(false);
    if (!Mascot::Enabled()) return;
    // Clear of the menu itself; the dialogs and layers opened over it cover the mascot.
    std::vector<engine::Rect> taken;
    if (engine::GameObject* canvas = gameObject()->parent()) {
        for (const auto& child : canvas->children()) {
            engine::GameObject* o = child.get();
            // The mascot's own figure is skipped too, or its present place would count as taken
            // and it would be pushed away from itself.
            if (o == figure || o == rateDialog || o == leaderboardLayer || o == progressLayer) continue;
            Mascot::CollectTaken(o, figure, taken);
        }
    }
    const engine::Rect screen = engine::Transform::CanvasRect();
    // Tries the margin spots in order and takes the first that is clear of the collected
    // rectangles. An empty result means the menu leaves no room, and the mascot stays away.
    const auto box = MascotPlacement::FirstFree(MascotPlacement::MarginSpots(screen, 24, kMascotWidths, engine::Transform::Mirrored()),
                                                taken, screen, 16);
    if (!box) return;
    mascot->MoveTo(*box);
    // Makes it look towards the middle: on a screen 1280 wide, a box centred at 1150 is right of
    // 640, so it faces left.
    mascot->FaceLeft(box->center().x > screen.center().x);
    figure->SetActive(true);
    mascot->Play(Mascot::Mood::Greeting, 2.5f);
}

void MainMenu::OpenRateDialog() {
    if (rateDialog) rateDialog->SetActive(true);
}

void MainMenu::CloseRateDialog() {
    if (rateDialog) rateDialog->SetActive(false);
}

void MainMenu::OpenRatePageAndClose() {
    GameHelper::OpenRatePage();
    CloseRateDialog();
}

void MainMenu::OnPointerDownParental() { parentalHeld = true; }

// The screen opens on release, not when the ring fills. Time, step and ring are then cleared
// whether it opened or not, so short holds do not add up.
void MainMenu::OnPointerUpParental() {
    parentalHeld = false;
    // 150 frames of 1/60 s add up to 2.500005 s in floating point, and a hold of exactly
    // the time to open must not open: it must be longer by more than rounding, which is
    // far less than half a frame and half a millisecond, while one frame more is not.
    const double tolerance = std::min(0.0005, parentalHoldStep * 0.5);
    if (parentalHoldTime - static_cast<double>(parentalHoldToOpen) > tolerance) {
        if (audioSource && touchSound) audioSource->PlayOneShot(touchSound);
        engine::SceneManager::LoadScene("ParentalScreen");
    }
    if (parentalRing) parentalRing->SetFillAmount(0);
    parentalHoldTime = 0;
    parentalHoldStep = 0;
}

std::string MainMenu::StreakText() {
    std::string text = LocalizationText::GetText("daily_streak") + ": " + std::to_string(DailyTest::CurrentStreak());
    // With a streak of 4 already played today, the text is the streak label, ": 4", a dot and the
    // done label; before today's test it stops after the number.
    if (DailyTest::PlayedToday()) text += " · " + LocalizationText::GetText("daily_done");
    return text;
}

void MainMenu::OnClickDaily() {
    if (audioSource && touchSound) audioSource->PlayOneShot(touchSound);
    DailyTest::Start();
}

void MainMenu::OpenProgress() {
    if (audioSource && touchSound) audioSource->PlayOneShot(touchSound);
    if (!progressLayer) return;
    // Opened through the screen's own Open, not by activating the layer here.
    if (auto* screen = progressLayer->GetComponentInChildren<ProgressScreen>(true)) screen->Open();
}

void MainMenu::OpenLeaderboard() {
    if (audioSource && touchSound) audioSource->PlayOneShot(touchSound);
    // Activating the layer is enough: it enables LeaderboardScreen, whose OnEnable refreshes the
    // tables with the difficulty now selected.
    if (leaderboardLayer) leaderboardLayer->SetActive(true);
}

}  // namespace game
