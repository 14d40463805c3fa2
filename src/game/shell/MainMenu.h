#pragma once
// The home screen's controller. Each time "MainMenu" loads it runs the start-up work
// (ads and consent, the language, the difficulty, the visit count that opens the rate
// prompt, the labels) and it launches the modes. It also carries the menu's settings (the
// three-state sound button and the help toggle), the rate prompt and the press-and-hold
// gate to the parents' area.
#include <array>
#include <functional>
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

class Mascot;

class MainMenu : public engine::Component {
public:
    std::array<engine::GameObject*, 3> difficultyTabs{};  // children "Imagen", "ImagenSmall", "colorDeselected"
    engine::Text *difficultyLabel = nullptr, *helpOptionLabel = nullptr, *rankingLabel = nullptr, *iqTestLabel = nullptr,
                 *survivalLabel = nullptr, *practiceLabel = nullptr, *leaderboardIqTestLabel = nullptr, *leaderboardSurvivalLabel = nullptr,
                 *rateDialogLabel = nullptr, *rateYesLabel = nullptr, *rateNoLabel = nullptr, *parentalLabel = nullptr;
    engine::AudioSource* audioSource = nullptr;
    std::shared_ptr<engine::AudioClip> touchSound;

    engine::GameObject* soundButton = nullptr;  // children "on", "off", "musicoff"
    engine::AudioSource* musicSource = nullptr;
    engine::Toggle* helpToggle = nullptr;
    engine::Toggle* mascotToggle = nullptr;
    engine::Text* mascotOptionLabel = nullptr;
    Mascot* mascot = nullptr;
    // The mascot's figure widths on the menu, the larger first.
    static constexpr float kMascotWidths[] = {128, 96};
    engine::GameObject* rateDialog = nullptr;
    engine::GameObject* leaderboardLayer = nullptr;
    engine::GameObject* progressLayer = nullptr;
    engine::Text* progressLabel = nullptr;
    engine::Text* dailyLabel = nullptr;
    engine::Text* streakLabel = nullptr;  // the daily streak under the daily button
    static inline bool parentalHeld = false;
    double parentalHoldTime = 0;  // seconds; in double, so frames add up to what they were
    double parentalHoldStep = 0;  // the last held frame's step
    engine::Image* parentalRing = nullptr;
    float parentalHoldToOpen = 2.5f;
    // Told after a difficulty is shown, so the screen's arrangement can place the tabs again.
    std::function<void()> onDifficultyShown;

    void LaunchMode(int n);
    void SelectDifficulty(int difficulty);
    void OnClickChangeSound();
    void LoadSoundState();
    void OnClickToggleHelp();
    void LoadHelpToggle();
    void OnClickToggleMascot();
    // The switch shows the stored choice; the mascot greets from a free corner, or stays
    // away when it is off or no corner is free.
    void ShowMascot();
    void OpenRateDialog();
    void CloseRateDialog();
    void OpenRatePageAndClose();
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
    void OnDestroy() override;

private:
    // The visit is stored once the menu's first picture is on the screen: the write waits
    // for the disk (tens of milliseconds on a busy one), the picture need not.
    engine::Sequence StoreVisitAfterFirstPicture();
    void StoreVisit();

    std::shared_ptr<services::ConsentFlow> consent_;
    int visitToStore_ = -1;  // the visit count not stored yet
};

}  // namespace game
