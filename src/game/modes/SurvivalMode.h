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

class SurvivalMode : public GameHost {
public:
    static inline float& score = GameHost::survivalScore;
    static void AddPointsToScore(float points) { score += points; }

    std::vector<int> gameOrder;  // catalogue game indexes, shuffled at the start of a run
    int gamesToPlay = 9;
    int currentGame = 0;
    bool hasExtraLife = false;
    engine::GameObject* heart = nullptr;
    HeartLoss* heartLoss = nullptr;  // played where the heart stood when the life is spent
    engine::GameObject* rewardedOffer = nullptr;
    engine::Text* offerTimerLabel = nullptr;
    engine::Text* offerEndsLabel = nullptr;       // what happens when the countdown ends
    engine::GameObject* watchButton = nullptr;    // plays the ad now rather than at the end
    float offerTimeLeft = 6;
    bool offerTimerStopped = false;
    bool showRewardedAd = true;
    engine::GameObject* gameZone = nullptr;
    engine::GameObject* loadingLayer = nullptr;
    engine::GameObject* resultsLayer = nullptr;
    engine::AudioSource* musicSource = nullptr;
    engine::AudioSource* audioSource = nullptr;
    std::shared_ptr<engine::AudioClip> extraLifeSound, loseLifeSound;

    void NextGame();
    void FinishGame();
    // Closes the played game's entry in the run's tally (once; later calls do nothing).
    void EndPlayedGame();
    Kind HostKind() const override { return Kind::Survival; }
    void OnGameFinished() override { NextGame(); }
    void OnGameFailed() override { FinishGame(); }
    void TimerEnded();
    void DeclineOffer();
    // The offer's "Watch" button: the ad now, then the run, as the countdown's end would.
    void WatchOffer();
    void ExtraLife();
    void LoseLife();
    engine::Sequence LoadGame(int gameNumber);
    engine::Sequence OpenResultsLayer(float time);
    void LoadRewardedInterstitialAd();
    void ShowRewardedInterstitialAd();
    void CleanRewardedInterstitialAd();

    int CurrentGameIndex() const;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
