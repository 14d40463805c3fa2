/*
 * Plays a survival run: a countdown that offers an extra life, then the shuffled games one after
 * another until a failure with no life left or the end of the list. Start prepares the run and
 * Update counts down until TimerEnded starts the first LoadGame. After a game, NextGame or
 * FinishGame moves on, sharing ACTUAL_TEST and EXTRA_LIFE, until OpenWinLayer settles the score.
 */
#include "game/modes/SurvivalGame.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Text.h"
#include "game/core/GameCatalogue.h"
#include "game/core/GameHelper.h"
#include "game/core/SoundState.h"
#include "game/core/LocalizationText.h"
#include "game/core/MiniGame.h"
#include "game/core/RunSeed.h"
#include "game/core/RunTally.h"
#include "game/modes/HeartLoss.h"
#include "game/scores/RunHistory.h"
#include "game/modes/ModeLayers.h"
#include "services/ads/AdsService.h"

namespace game {

void SurvivalGame::Start() {
    audioSource = GetComponent<engine::AudioSource>();
    LoadRewardedInterstitialAd();
    // A missing object or Text is skipped silently. The child search serves objects such as a
    // button, whose label may sit on a child.
    auto setText = [](engine::GameObject* root, const char* path, const char* key) {
        if (!root) return;
        engine::GameObject* o = root->Find(path);
        if (!o) return;
        auto* text = o->GetComponent<engine::Text>();
        if (!text) text = o->GetComponentInChildren<engine::Text>(true);
        if (text) text->SetText(LocalizationText::GetText(key));
    };
    setText(rwScreen, "Alert/txtTitle", "rw_title");
    setText(rwScreen, "Alert/txtMsg", "rw_msg");
    setText(rwScreen, "Alert/btnNo", "rw_no");
    setText(rwScreen, "Alert/txtStarts", "rw_starts");
    if (heart) heart->SetActive(false);
    SCORE = 0;
    ACTUAL_TEST = 0;
    ApplySoundState(audioSrcMusica);
    GAMES_TO_PLAY = static_cast<int>(templateGames.size());
    // The seed comes before the shuffle, so that the game order is drawn from this run's own seed.
    RunSeed::BeginRun();
    RunTally::Begin();
    GameHelper::RandomizeArray(templateGames);
    GameHelper::SURVIVOR = true;
    if (rwScreen) rwScreen->SetActive(true);
}

void SurvivalGame::Update() {
    if (STOP_TIMER) return;
    targetTime -= engine::Time::deltaTime;
    // Rounds to the nearest second: 2.5 left shows 3, and 0.4 shows 0 while the timer still runs.
    // The max keeps an overshoot below zero off the screen.
    if (txtTimer) txtTimer->SetText(std::to_string(static_cast<int>(std::lround(std::max(0.0f, targetTime)))));
    if (targetTime <= 0) TimerEnded();
}

// Starts nothing itself: a zero targetTime makes the next Update call TimerEnded, which finds
// SHOW_REWARDED false and goes on without the ad.
void SurvivalGame::StopRewarded() {
    SHOW_REWARDED = false;
    targetTime = 0;
    if (rwScreen) rwScreen->SetActive(false);
}

void SurvivalGame::TimerEnded() {
    if (SHOW_REWARDED) ShowRewardedInterstitialAd();
    StartCoroutine(LoadGame(0));
    // Without this, each later Update would start another LoadGame(0).
    STOP_TIMER = true;
    if (rwScreen) rwScreen->SetActive(false);
}

void SurvivalGame::ExtraLife() {
    if (audioSource && soundExtraLife) audioSource->PlayOneShot(soundExtraLife);
    if (heart) heart->SetActive(true);
    // Only a flag, read at the next failure, so a reward that arrives after the first game has
    // begun still counts.
    EXTRA_LIFE = true;
}

void SurvivalGame::LoseLife() {
    if (audioSource && soundLoseLife) audioSource->PlayOneShot(soundLoseLife);
    if (heart) heart->SetActive(false);
    if (heartLoss) heartLoss->Play();
    EXTRA_LIFE = false;
}

engine::Sequence SurvivalGame::LoadGame(int numGame) {
    loadingLayer->SetActive(true);
    co_await engine::Wait(2.2f);
    if (zoneAddGames->childCount() > 0) engine::GameObject::Destroy(zoneAddGames->GetChild(0));
    co_await engine::Wait(0.2f);
    if (numGame >= 0 && numGame < static_cast<int>(templateGames.size())) {
        BuildGameUnderCover(templateGames[numGame], zoneAddGames, loadingLayer);
        RunTally::BeginGame(templateGames[numGame]);
    }
    co_await engine::Wait(0.5f);
    loadingLayer->SetActive(false);
}

void SurvivalGame::EndPlayedGame() {
    RunTally::EndGame(zoneAddGames ? zoneAddGames->GetComponentInChildren<MiniGame>(true) : nullptr);
}

void SurvivalGame::NextGame() {
    // Must come before LoadGame, which destroys the MiniGame handed to the tally here.
    EndPlayedGame();
    ACTUAL_TEST += 1;
    if (ACTUAL_TEST < GAMES_TO_PLAY) StartCoroutine(LoadGame(ACTUAL_TEST));
    else FinishGame();
}

void SurvivalGame::FinishGame() {
    EndPlayedGame();
    // LoseLife clears EXTRA_LIFE before NextGame runs, so if NextGame comes straight back here at
    // the end of the list, this branch is not taken twice.
    if (EXTRA_LIFE) {
        LoseLife();
        NextGame();
        return;
    }
    StartCoroutine(OpenWinLayer(3));
}

engine::Sequence SurvivalGame::OpenWinLayer(float time) {
    // Scaled and recorded before the wait, so 10 points are kept as 80 even if the player leaves
    // before the layer opens.
    SCORE = SCORE * 8;
    RunHistory::RecordFinishedRun("survival", GameHelper::DIFICULTAD, SCORE);
    co_await engine::Wait(time);
    winLayer->SetActive(true);
    CleanRewardedInterstitialAd();
}

void SurvivalGame::LoadRewardedInterstitialAd() {
    services::AdsService::LoadRewarded(engine::Settings::GetString("ads.rewardedInterstitialUnit", ""),
                                       engine::Settings::GetString("ads.keyword", ""));
}

void SurvivalGame::ShowRewardedInterstitialAd() {
    // The reward arrives later, through the main-thread queue: the run may be gone by then.
    engine::Ref<SurvivalGame> self(this);
    services::AdsService::ShowRewarded([self] {
        if (SurvivalGame* game = self.Get()) game->ExtraLife();
    });
}

void SurvivalGame::CleanRewardedInterstitialAd() { services::AdsService::CleanRewarded(); }

int SurvivalGame::CurrentGameIndex() const {
    if (ACTUAL_TEST < 0 || ACTUAL_TEST >= static_cast<int>(templateGames.size())) return -1;
    return templateGames[ACTUAL_TEST];
}

}  // namespace game
