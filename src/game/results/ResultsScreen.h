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

class Mascot;
class RankLine;

class ResultsScreen : public engine::Component {
public:
    static inline float shownScore = 0;    // the score being shown and saved
    static inline float sharedScore = 0;  // the same score, kept for the share message

    int scorePosition = -1;
    std::string namePrefix, pointsPrefix;
    std::string nameToSave;
    float scoreToSave = 0;
    std::string deviceId;
    bool celebrate = true;

    std::shared_ptr<engine::AudioClip> winSound, clickSound;
    engine::AudioSource* audioSource = nullptr;
    engine::GameObject* openingBanner = nullptr;
    engine::Text* pointsLabel = nullptr;
    engine::Text* capturePointsLabel = nullptr;
    engine::GameObject* localScoreList = nullptr;
    engine::GameObject* onlineScoreList = nullptr;
    engine::GameObject* scoreLayers[2] = {nullptr, nullptr};
    engine::GameObject* tableSwitch = nullptr;
    engine::GameObject* saveScoreDialog = nullptr;
    engine::Text* newHighScoreLabel = nullptr;
    engine::Text* positionLabel = nullptr;
    engine::InputField* nameInput = nullptr;  // its text is dialogTxtNameInput's
    engine::Text* namePlaceholder = nullptr;
    engine::Text* saveLabel = nullptr;
    engine::GameObject* exitButton = nullptr;
    engine::GameObject* shareButton = nullptr;
    engine::Text* exitLabel = nullptr;
    engine::GameObject* difficultyBadge = nullptr;
    engine::Text* modeLabel = nullptr;  // names the mode the score belongs to
    // The run just played: its seed, and the buttons that replay it and review its games
    // (shown with the exit buttons; hidden when no run was recorded).
    engine::Text* seedLabel = nullptr;
    RankLine* rankLine = nullptr;  // where the score stands, once known
    engine::GameObject* runMenu = nullptr;
    engine::GameObject* reviewLayer = nullptr;  // filled by ReviewList when opened
    // Proud when the score beats the best of its table, else waving.
    Mascot* mascot = nullptr;

    void ReturnToMainMenu();
    // The same test again: same seed, mode and difficulty, so the same games and puzzles.
    void ClickPlayAgain();
    void ClickReview();
    void CloseReview();
    void ClickSaveScore();
    void ShowTable(int type);
    int PositionFor(float points) const;
    void LoadLocalScores();
    void LoadOnlineScores();
    void SaveBestScoreOnline();

    engine::Sequence ShowMenu();
    engine::Sequence CountUpPoints();
    engine::Sequence StartConfettiAfter(float time);

    // What the count-up shows now (it ends on the real score, also after a save).
    float CountUpScore() const { return countUpScore_; }
    bool Saved() const { return saved_; }
    bool OnlineSaveDone() const { return onlineSaveDone_; }
    // Whether the score shown beats the best of its local table (a first score beats an
    // empty one).
    bool NewBest() const { return newBest_; }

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
    int shownDifficulty_ = 0;
    bool shownSurvival_ = false;
    bool shown_ = false;
    std::unique_ptr<services::LeaderboardStore> store_;
    float countUpTarget_ = 0;  // the count-up's own copy: a save clears shownScore meanwhile
    float countUpScore_ = 0;
    bool saved_ = false;
    bool onlineSaveDone_ = false;
    bool newBest_ = false;
    int onlineRequest_ = 0;
};

}  // namespace game
