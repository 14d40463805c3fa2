/*
 * Runs a survival game from its opening offer to its results. Start shuffles the games and shows
 * the offer, and Update counts it down until TimerEnded starts the first LoadGame. From then on
 * the host's finished and failed callbacks lead to NextGame and FinishGame, which load another
 * game or open the results. They share currentGame, hasExtraLife and score, a reference to
 * GameHost's own value. The ad is loaded in Start, shown by TimerEnded and cleaned up with the
 * results.
 */
#include "game/modes/SurvivalMode.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/WakeUp.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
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

void SurvivalMode::Start() {
    audioSource = GetComponent<engine::AudioSource>();
    LoadRewardedInterstitialAd();
    // Tries the node itself, then its children, inactive ones included, so a button's path reaches
    // its label. A missing node or text is skipped.
    auto setText = [](engine::GameObject* root, const char* path, const char* key) {
        if (!root) return;
        engine::GameObject* o = root->Find(path);
        if (!o) return;
        auto* text = o->GetComponent<engine::Text>();
        if (!text) text = o->GetComponentInChildren<engine::Text>(true);
        if (text) text->SetText(LocalizationText::GetText(key));
    };
    setText(rewardedOffer, "Alert/txtTitle", "rw_title");
    setText(rewardedOffer, "Alert/txtMsg", "rw_msg");
    setText(rewardedOffer, "Alert/btnNo", "rw_no");
    setText(rewardedOffer, "Alert/btnWatch", "rw_watch");
    setText(rewardedOffer, "Alert/txtStarts", "rw_starts");
    if (heart) heart->SetActive(false);
    score = 0;
    currentGame = 0;
    ApplySoundState(musicSource);
    // The list must be filled before Start: its size replaces the default of 9.
    gamesToPlay = static_cast<int>(gameOrder.size());
    // The seed comes before the shuffle, so that the order drawn belongs to this run.
    RunSeed::BeginRun();
    RunTally::Begin();
    GameHelper::Shuffle(gameOrder);
    GameHelper::survival = true;
    if (rewardedOffer) rewardedOffer->SetActive(true);
}

void SurvivalMode::Update() {
    if (offerTimerStopped) return;
    offerTimeLeft -= engine::Time::deltaTime;
    if (offerTimerLabel) offerTimerLabel->SetText(std::to_string(static_cast<int>(std::lround(std::max(0.0f, offerTimeLeft)))));
    // The line under the count says what its end brings: the ad and then the run, or the
    // run alone while no ad is there to show.
    const bool adReady = services::AdsService::RewardedReady();
    if (offerEndsLabel) offerEndsLabel->SetText(LocalizationText::GetText(adReady ? "rw_starts" : "rw_starts_noad"));
    if (watchButton) {
        if (auto* button = watchButton->GetComponent<engine::Button>()) button->SetInteractable(adReady);
    }
    if (offerTimeLeft <= 0) {
        TimerEnded();
    } else if (engine::Time::timeScale > 0) {
        // The label's next number (whole seconds, rounded), or the end.
        float toNext = offerTimeLeft - (std::floor(offerTimeLeft - 0.5f) + 0.5f);
        // The label changes at the half seconds: at 5.8 it reads 6, and toNext is 5.8 - 5.5 = 0.3.
        // At exactly 5.5 the difference is 0, so a full second is used instead.
        if (toNext <= 0) toNext = 1;
        // Near the end the time left is the smaller: at 0.3, toNext is 0.8 and the wake-up comes
        // after 0.3.
        engine::WakeUp::In(std::min(toNext, offerTimeLeft) / engine::Time::timeScale);
    }
}

// Only empties the countdown: the next Update finds no time left and calls TimerEnded, which alone
// starts the first game. DeclineOffer works the same way, without the ad.
void SurvivalMode::WatchOffer() {
    showRewardedAd = true;
    offerTimeLeft = 0;
}

void SurvivalMode::DeclineOffer() {
    showRewardedAd = false;
    offerTimeLeft = 0;
    if (rewardedOffer) rewardedOffer->SetActive(false);
}

void SurvivalMode::TimerEnded() {
    if (showRewardedAd) ShowRewardedInterstitialAd();
    StartCoroutine(LoadGame(0));
    // Without this flag the next Update would call TimerEnded again and load the first game twice.
    offerTimerStopped = true;
    if (rewardedOffer) rewardedOffer->SetActive(false);
}

void SurvivalMode::ExtraLife() {
    if (audioSource && extraLifeSound) audioSource->PlayOneShot(extraLifeSound);
    if (heart) heart->SetActive(true);
    hasExtraLife = true;
}

void SurvivalMode::LoseLife() {
    if (audioSource && loseLifeSound) audioSource->PlayOneShot(loseLifeSound);
    if (heart) heart->SetActive(false);
    if (heartLoss) heartLoss->Play();
    hasExtraLife = false;
}

engine::Sequence SurvivalMode::LoadGame(int gameNumber) {
    loadingLayer->SetActive(true);
    co_await engine::Wait(2.2f);
    if (gameZone->childCount() > 0) engine::GameObject::Destroy(gameZone->GetChild(0));
    co_await engine::Wait(0.2f);
    // A number outside the list builds nothing and opens no tally entry, but the loading layer is
    // still lifted.
    if (gameNumber >= 0 && gameNumber < static_cast<int>(gameOrder.size())) {
        BuildGameUnderCover(gameOrder[gameNumber], gameZone, loadingLayer);
        RunTally::BeginGame(gameOrder[gameNumber]);
    }
    co_await engine::Wait(0.5f);
    loadingLayer->SetActive(false);
}

// Must run before LoadGame destroys the played game, because the tally is handed its MiniGame.
void SurvivalMode::EndPlayedGame() {
    RunTally::EndGame(gameZone ? gameZone->GetComponentInChildren<MiniGame>(true) : nullptr);
}

void SurvivalMode::NextGame() {
    EndPlayedGame();
    currentGame += 1;
    if (currentGame < gamesToPlay) StartCoroutine(LoadGame(currentGame));
    else FinishGame();
}

// With a life left, LoseLife clears hasExtraLife before NextGame runs, so if NextGame comes back
// here the results open.
void SurvivalMode::FinishGame() {
    EndPlayedGame();
    if (hasExtraLife) {
        LoseLife();
        NextGame();
        return;
    }
    StartCoroutine(OpenResultsLayer(3));
}

engine::Sequence SurvivalMode::OpenResultsLayer(float time) {
    // Changes the shared score in place (10 points become 80), so this must run once a run.
    score = score * 8;
    RunHistory::RecordFinishedRun("survival", GameHelper::difficulty, score);
    co_await engine::Wait(time);
    resultsLayer->SetActive(true);
    CleanRewardedInterstitialAd();
}

void SurvivalMode::LoadRewardedInterstitialAd() {
    services::AdsService::LoadRewarded(engine::Settings::GetString("ads.rewardedInterstitialUnit", ""),
                                       engine::Settings::GetString("ads.keyword", ""));
}

void SurvivalMode::ShowRewardedInterstitialAd() {
    // The reward arrives later, through the main-thread queue: the run may be gone by then.
    engine::Ref<SurvivalMode> self(this);
    services::AdsService::ShowRewarded([self] {
        if (SurvivalMode* game = self.Get()) game->ExtraLife();
    });
}

void SurvivalMode::CleanRewardedInterstitialAd() { services::AdsService::CleanRewarded(); }

int SurvivalMode::CurrentGameIndex() const {
    // After the last game currentGame equals the list's size, which gives -1 here.
    if (currentGame < 0 || currentGame >= static_cast<int>(gameOrder.size())) return -1;
    return gameOrder[currentGame];
}

}  // namespace game
