/*
 * Runs the main menu: it restores the stored choices, labels the screen and starts the game modes.
 * OnEnable resets the mode and restores the difficulty and sound look; Start then does the
 * once-per-load work, where the language is applied before the labels are read. Choices travel to
 * the other scenes through GameHelper's statics, so loadGame sets them before it loads a scene.
 * The parental gate is spread over three methods: pointer down starts the hold, Update times it,
 * and pointer up decides.
 */
#include "game/shell/MainMenu.h"
#include "game/scores/DailyTest.h"
#include "game/shell/ProgressScreen.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameHelper.h"
#include "game/core/SoundState.h"
#include "game/core/LocalizationText.h"
#include "game/core/SystemLanguage.h"
#include "services/ads/ConsentFlow.h"

namespace game {

// Only reads. A damaged value is replaced in the store when the caller passes the result to
// SelectDifficulty, as OnEnable and Start do.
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
    parentalTouch = false;
    // The leaderboard may have left this on; it takes its own mode from a separate preference when
    // it opens.
    GameHelper::SURVIVOR = false;
    SelectDifficulty(StoredDifficulty());
    LoadSoundState();
}

void MainMenu::Start() {
    consent_ = services::ConsentFlow::Create(engine::Settings::GetStringList("ads.testDevices"));
    consent_->Start();
    audioSrc = GetComponent<engine::AudioSource>();
    engine::Device::KeepScreenOn();
    SelectDifficulty(StoredDifficulty());

    int visits = engine::PlayerPrefs::GetInt("RATE_COUNT", 0);
    // The count is tested before this visit is added, so the prompt opens when 12, 24 or 36
    // earlier visits are stored, not on the first visit, where 0 % 12 is also 0.
    if (visits >= 1 && visits % 12 == 0) openRateDialog();
    engine::PlayerPrefs::SetInt("RATE_COUNT", visits + 1);

    engine::Log::Info("This system is in " + engine::Device::SystemLanguageName());
    // Must come before the labels below, which take their texts from LocalizationText.
    ApplyLanguage(LanguageCodeFor(engine::Device::SystemLanguage()));

    auto set = [](engine::Text* label, const char* key) {
        if (label) label->SetText(LocalizationText::GetText(key));
    };
    set(txtDiff, "menu_diff");
    set(txtShowHelp, "menu_explanation");
    set(txtRanking, "menu_ranking");
    set(txtProgress, "prg_title");
    set(txtDaily, "daily_test");
    if (txtStreak) txtStreak->SetText(StreakText());
    if (progressLayer) {
        if (auto* screen = progressLayer->GetComponentInChildren<ProgressScreen>(true)) screen->SetLabels();
    }
    set(txtRateDialog, "txt_rate");
    set(txtRateYes, "txt_si");
    set(txtRateNo, "txt_no");
    set(txtIQTest, "menu_iqtest");
    set(txtSurvivor, "menu_survival");
    set(txtPractice, "menu_practice");
    set(txtLeaderIQTest, "menu_iqtest");
    set(txtLeaderSurvivor, "menu_survival");
    set(txtParental, "parent_hold");
    // The help option is read back at launch; the toggle shows it.
    LoadToggleHelp();
}

void MainMenu::Update() {
    if (!parentalTouch) return;
    timeParentalTouch += engine::Time::deltaTime;
    // With the default 2.5 seconds, a hold of 1.25 seconds fills half the image. Reaching the full
    // time opens nothing by itself; OnPointerUpParental does that on release.
    if (parentalImage) parentalImage->SetFillAmount(timeParentalTouch / parentalTimeToOpen);
}

void MainMenu::loadGame(int n) {
    if (audioSrc && soundTouch) audioSrc->PlayOneShot(soundTouch);
    // Both flags are written in each case, because they are static and would otherwise keep the
    // value of the last mode played. Any other number plays the touch sound and stays on the menu.
    switch (n) {
        case 1:
            GameHelper::SURVIVOR = false;
            GameHelper::PRACTICE = false;
            engine::SceneManager::LoadScene("TestGame");
            break;
        case 2:
            GameHelper::SURVIVOR = true;
            GameHelper::PRACTICE = false;
            engine::SceneManager::LoadScene("SurvivalGame");
            break;
        case 3:
            GameHelper::SURVIVOR = false;
            GameHelper::PRACTICE = true;
            engine::SceneManager::LoadScene("PracticeGame");
            break;
        default: break;
    }
}

// Stores the value unchecked, so callers pass 1 to 3. Choosing 2 marks button index 1 and puts the
// other two into their deselected look; the height of each button is kept.
void MainMenu::SelectDifficulty(int dif) {
    GameHelper::DIFICULTAD = dif;
    engine::PlayerPrefs::SetInt("DIFICULTAD", dif);
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* button = btnDiff[i];
        if (!button) continue;
        bool selected = i == dif - 1;
        engine::Transform* t = button->transform();
        // The selected tab stands further in from the left edge, large and undimmed.
        t->SetAnchoredPosition({selected ? -5.0f : -30.0f, t->anchoredPosition.y});
        if (auto* o = button->Find("Imagen")) o->SetActive(selected);
        if (auto* o = button->Find("ImagenSmall")) o->SetActive(!selected);
        if (auto* o = button->Find("colorDeselected")) o->SetActive(!selected);
    }
}

void MainMenu::LoadSoundState() {
    // Any value other than 0 or 1 counts as 2 here, so exactly one of the three icons is shown.
    int state = GameHelper::MUTE == 0 || GameHelper::MUTE == 1 ? GameHelper::MUTE : 2;
    if (btnMute) {
        if (auto* o = btnMute->Find("on")) o->SetActive(state == 0);
        if (auto* o = btnMute->Find("off")) o->SetActive(state == 2);
        if (auto* o = btnMute->Find("musicoff")) o->SetActive(state == 1);
    }
    ApplySoundState(audioSrcMusica);
}

void MainMenu::OnClikChangeSound() {
    // Cycles 0, 1, 2 and back to 0: everything on, music off, all off, as the icons in
    // LoadSoundState show it.
    GameHelper::MUTE = GameHelper::MUTE == 0 ? 1 : GameHelper::MUTE == 1 ? 2 : 0;
    LoadSoundState();
}

void MainMenu::OnClikChangeShowHelp() {
    GameHelper::SHOW_HELP = GameHelper::SHOW_HELP == 1 ? 0 : 1;
    LoadToggleHelp();
    engine::PlayerPrefs::SetInt("SHOW_HELP", GameHelper::SHOW_HELP);
}

void MainMenu::LoadToggleHelp() {
    if (btnToggle) btnToggle->SetIsOn(GameHelper::SHOW_HELP == 1, false);
}

void MainMenu::openRateDialog() {
    if (rateDialog) rateDialog->SetActive(true);
}

void MainMenu::closeRateDialog() {
    if (rateDialog) rateDialog->SetActive(false);
}

void MainMenu::openLinkRateAndClose() {
    GameHelper::openLinkRate();
    closeRateDialog();
}

void MainMenu::OnPointerDownParental() { parentalTouch = true; }

void MainMenu::OnPointerUpParental() {
    parentalTouch = false;
    // The release decides, and the time must be strictly over the limit: with 2.5 seconds, 2.4
    // only resets the image while 2.6 opens the parents' screen. The timer is cleared after this
    // test so the next hold starts from zero.
    if (timeParentalTouch > parentalTimeToOpen) {
        if (audioSrc && soundTouch) audioSrc->PlayOneShot(soundTouch);
        engine::SceneManager::LoadScene("ParentalScreen");
    }
    if (parentalImage) parentalImage->SetFillAmount(0);
    timeParentalTouch = 0;
}

std::string MainMenu::StreakText() {
    std::string text = LocalizationText::GetText("daily_streak") + ": " + std::to_string(DailyTest::CurrentStreak());
    if (DailyTest::PlayedToday()) text += " · " + LocalizationText::GetText("daily_done");
    return text;
}

void MainMenu::OnClickDaily() {
    if (audioSrc && soundTouch) audioSrc->PlayOneShot(soundTouch);
    DailyTest::Start();
}

void MainMenu::OpenProgress() {
    if (audioSrc && soundTouch) audioSrc->PlayOneShot(soundTouch);
    if (!progressLayer) return;
    if (auto* screen = progressLayer->GetComponentInChildren<ProgressScreen>(true)) screen->Open();
}

void MainMenu::OpenLeaderboard() {
    if (audioSrc && soundTouch) audioSrc->PlayOneShot(soundTouch);
    // Activating the layer enables its LeaderBoard, whose OnEnable reloads both tables, so nothing
    // has to be refreshed here.
    if (leaderboardLayer) leaderboardLayer->SetActive(true);
}

}  // namespace game
