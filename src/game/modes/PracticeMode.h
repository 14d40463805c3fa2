#pragma once
// Practice: one game chosen from the game menu, six repetitions (the word search: one
// board), each marked solved or not, then back to the menu. Each finished game goes into
// the history as a "practice" run.
//
// Adaptive practice (the menu's switch, off by default) plays the same six rounds, each
// as a game of one repetition built at the round's difficulty (AdaptiveLevel), so that a
// step changes everything the game sets by difficulty, its board's size included; the
// menu's difficulty is back when the game ends or is left.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/GameHost.h"
#include "game/core/RunTally.h"
#include "game/modes/AdaptiveLevel.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class PracticeMode : public GameHost {
public:
    engine::GameObject* gamesLayer = nullptr;
    engine::GameObject* gameZone = nullptr;
    engine::GameObject* loadingLayer = nullptr;
    engine::GameObject* helpLayer = nullptr;
    engine::Text* helpLabel = nullptr;
    engine::Text* helpTitleLabel = nullptr;
    engine::GameObject* resultsLayer = nullptr;
    engine::GameObject* exitButton = nullptr;
    engine::GameObject* exitToPracticeButton = nullptr;
    engine::AudioSource* musicSource = nullptr;
    engine::AudioSource* audioSource = nullptr;
    std::shared_ptr<engine::AudioClip> touchSound;

    // A game to start as soon as the mode opens (a direct start from the command line).
    static inline int startWithGame = -1;
    // The menu's switch, kept in the preference store.
    static constexpr const char* kAdaptivePrefKey = "ADAPTIVE_PRACTICE";
    static bool AdaptiveOn();
    static void SetAdaptiveOn(bool on);

    void OnClickLoadGame(int gameIndex);
    engine::Sequence LoadGame(int gameIndex);
    void FinishGame();
    Kind HostKind() const override { return Kind::Practice; }
    void OnGameFinished() override { FinishGame(); }
    engine::Sequence OpenResultsLayer(float time);
    void OnClickExitToPractice();
    void ShowGameMenu();
    void ShowExitToMenu();
    void ShowExitToPractice();
    void OpenHelp();
    void CloseHelp();

    int CurrentGameIndex() const { return currentGame_; }
    // The game being played adapts round by round; its rounds so far.
    bool Adapting() const { return adaptive_.has_value(); }
    const AdaptiveLevel* Adaptive() const { return adaptive_ ? &*adaptive_ : nullptr; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Sequence NextRound();
    // The game in the zone was played to its end: into the tally, and into the history
    // once the last round is in.
    void EndTallyGame();
    void RecordRun();
    void EndAdaptive();

    int currentGame_ = -1;
    std::optional<AdaptiveLevel> adaptive_;
    int menuDifficulty_ = 2;
    std::vector<bool> roundsSolved_;  // adaptive: each round's mark, in order
};

}  // namespace game
