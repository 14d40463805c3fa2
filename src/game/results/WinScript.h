#pragma once
// The results screen of the IQ test and of survival: it counts the score up, shows the
// local table of the mode and difficulty and the online top ten, offers to save a score
// that enters the local table (locally, then online when it is the device's best), and
// then offers sharing and the way back to the menu.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "services/leaderboard/LeaderboardStore.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class InputField;
class Text;
}  // namespace engine

namespace game {

class WinScript : public engine::Component {
public:
    static inline float SCOREWIN = 0;    // the score being shown and saved
    static inline float SCORESHARE = 0;  // the same score, kept for the share message

    int scorePosition = -1;
    std::string scoreSaveName, scoreSavePoints;
    std::string NAME_TO_SAVE;
    float SCORE_TO_SAVE = 0;
    std::string deviceID;
    bool WIN_TEXT = true;

    std::shared_ptr<engine::AudioClip> soundWin, soundClick;
    engine::AudioSource* audioSource = nullptr;
    engine::GameObject* textWin = nullptr;
    engine::Text* txtPoints = nullptr;
    engine::Text* txtPointsShare = nullptr;
    engine::GameObject* listPuntuaciones = nullptr;
    engine::GameObject* listPuntOnline = nullptr;
    engine::GameObject* scoreLayers[2] = {nullptr, nullptr};
    engine::GameObject* btnChangeLeaderboard = nullptr;
    engine::GameObject* dialogSaveScore = nullptr;
    engine::Text* dialogTxtNewHighscore = nullptr;
    engine::Text* dialogTxtPosition = nullptr;
    engine::InputField* dialogNameInput = nullptr;  // its text is dialogTxtNameInput's
    engine::Text* dialogTxtNameInputHelp = nullptr;
    engine::Text* txtSave = nullptr;
    engine::GameObject* menuExit = nullptr;
    engine::GameObject* menuShare = nullptr;
    engine::Text* txtExit = nullptr;
    engine::GameObject* diff = nullptr;
    engine::Text* txtMode = nullptr;  // names the mode the score belongs to
    // The run just played: its seed, and the buttons that replay it and review its games
    // (shown with the exit buttons; hidden when no run was recorded).
    engine::Text* txtSeed = nullptr;
    engine::GameObject* menuRun = nullptr;
    engine::GameObject* reviewLayer = nullptr;  // filled by ReviewList when opened

    void ReturnToMainMenu();
    // The same test again: same seed, mode and difficulty, so the same games and puzzles.
    void ClickPlayAgain();
    void ClickReview();
    void CloseReview();
    void clickSaveScore();
    void ClickChangeLeaderboard(int type);
    int IsHisghScore(float points) const;
    void LoadHighscoreList();
    void LoadLeaderboard();
    void LoadBestScoreOnline();

    engine::Sequence ShowMenu();
    engine::Sequence AnimationPoints();
    engine::Sequence showParticles(float time);

    // What the count-up shows now (it ends on the real score, also after a save).
    float ShownScore() const { return shownScore_; }
    bool Saved() const { return saved_; }
    bool OnlineSaveDone() const { return onlineSaveDone_; }

    // "12.50 points": two decimals in the language's own separator, a space, the
    // localised unit.
    static std::string PointsText(float value);

protected:
    void OnEnable() override;
    // A qualifying score not saved yet is saved whatever way the screen is left.
    void OnDestroy() override;

private:
    std::string Collection() const;
    // Stores the shown score under name (locally, then online); no widget is touched, so
    // it also serves while the screen is being destroyed. False when there is nothing
    // to save.
    bool SaveScore(std::string name);
    // The table and collection of the mode shown, fixed when the screen opens: by the
    // time the screen is destroyed the next screen may have changed the mode settings.
    int shownDificultad_ = 0;
    bool shownSurvivor_ = false;
    bool shown_ = false;
    std::unique_ptr<services::LeaderboardStore> store_;
    float countedScore_ = 0;  // the count-up's own copy: a save clears SCOREWIN meanwhile
    float shownScore_ = 0;
    bool saved_ = false;
    bool onlineSaveDone_ = false;
    int onlineRequest_ = 0;
};

}  // namespace game
