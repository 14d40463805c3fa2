#pragma once
// Survival: every game in a new random order until the first failure, with one extra
// life a rewarded ad can grant before the first game.
#include <memory>
#include <vector>

#include "game/core/GameHost.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class HeartLoss;

class SurvivalGame : public GameHost {
public:
    static inline float& SCORE = GameHost::survivalScore;
    static void AddPointsToScore(float num) { SCORE += num; }

    std::vector<int> templateGames;  // catalogue game indexes, shuffled at the start of a run
    int GAMES_TO_PLAY = 9;
    int ACTUAL_TEST = 0;
    bool EXTRA_LIFE = false;
    engine::GameObject* heart = nullptr;
    HeartLoss* heartLoss = nullptr;  // played where the heart stood when the life is spent
    engine::GameObject* rwScreen = nullptr;
    engine::Text* txtTimer = nullptr;
    float targetTime = 6;
    bool STOP_TIMER = false;
    bool SHOW_REWARDED = true;
    engine::GameObject* zoneAddGames = nullptr;
    engine::GameObject* loadingLayer = nullptr;
    engine::GameObject* winLayer = nullptr;
    engine::AudioSource* audioSrcMusica = nullptr;
    engine::AudioSource* audioSource = nullptr;
    std::shared_ptr<engine::AudioClip> soundExtraLife, soundLoseLife;

    void NextGame();
    void FinishGame();
    // Closes the played game's entry in the run's tally (once; later calls do nothing).
    void EndPlayedGame();
    Kind HostKind() const override { return Kind::Survival; }
    void OnGameFinished() override { NextGame(); }
    void OnGameFailed() override { FinishGame(); }
    void TimerEnded();
    void StopRewarded();
    void ExtraLife();
    void LoseLife();
    engine::Sequence LoadGame(int numGame);
    engine::Sequence OpenWinLayer(float time);
    void LoadRewardedInterstitialAd();
    void ShowRewardedInterstitialAd();
    void CleanRewardedInterstitialAd();

    int CurrentGameIndex() const;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
