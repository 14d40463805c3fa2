#pragma once
// The home screen's controller. Each time "MainMenu" loads it runs the start-up work
// (ads and consent, the language, the difficulty, the visit count that opens the rate
// prompt, the labels) and it launches the modes. It also carries the menu's settings (the
// three-state sound button and the help toggle), the rate prompt and the press-and-hold
// gate to the parents' area.
#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {
class AudioClip;
class AudioSource;
class Image;
class Text;
class Toggle;
}  // namespace engine

namespace services {
class ConsentFlow;
}

namespace game {

class MainMenu : public engine::Component {
public:
    std::array<engine::GameObject*, 3> btnDiff{};  // children "Imagen", "ImagenSmall", "colorDeselected"
    engine::Text *txtDiff = nullptr, *txtShowHelp = nullptr, *txtRanking = nullptr, *txtIQTest = nullptr,
                 *txtSurvivor = nullptr, *txtPractice = nullptr, *txtLeaderIQTest = nullptr, *txtLeaderSurvivor = nullptr,
                 *txtRateDialog = nullptr, *txtRateYes = nullptr, *txtRateNo = nullptr, *txtParental = nullptr;
    engine::AudioSource* audioSrc = nullptr;
    std::shared_ptr<engine::AudioClip> soundTouch;

    engine::GameObject* btnMute = nullptr;  // children "on", "off", "musicoff"
    engine::AudioSource* audioSrcMusica = nullptr;
    engine::Toggle* btnToggle = nullptr;
    engine::GameObject* rateDialog = nullptr;
    engine::GameObject* leaderboardLayer = nullptr;
    engine::GameObject* progressLayer = nullptr;
    engine::Text* txtProgress = nullptr;
    engine::Text* txtDaily = nullptr;
    engine::Text* txtStreak = nullptr;  // the daily streak under the daily button
    static inline bool parentalTouch = false;
    float timeParentalTouch = 0;
    engine::Image* parentalImage = nullptr;
    float parentalTimeToOpen = 2.5f;

    void loadGame(int n);
    void SelectDifficulty(int dif);
    void OnClikChangeSound();
    void LoadSoundState();
    void OnClikChangeShowHelp();
    void LoadToggleHelp();
    void openRateDialog();
    void closeRateDialog();
    void openLinkRateAndClose();
    void OnPointerDownParental();
    void OnPointerUpParental();
    void OpenLeaderboard();
    void OpenProgress();
    void OnClickDaily();
    // "Days in a row: 3", and whether today's test is in.
    static std::string StreakText();

    // The difficulty stored in the preference store (2 when absent or not 1 to 3).
    static int StoredDifficulty();

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    std::shared_ptr<services::ConsentFlow> consent_;
};

}  // namespace game
