#include "game/modes/PracticeMode.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/core/GameCatalogue.h"
#include "game/core/GameHelper.h"
#include "game/core/SoundState.h"
#include "game/core/LocalizationText.h"
#include "game/modes/ModeLayers.h"

namespace game {

void PracticeMode::Start() {
    audioSource = GetComponent<engine::AudioSource>();
    ApplySoundState(musicSource);
    GameHelper::practice = true;
    ShowExitToMenu();
    if (startWithGame >= 0) {
        int game = startWithGame;
        startWithGame = -1;
        OnClickLoadGame(game);
    }
}

void PracticeMode::OnClickLoadGame(int gameIndex) {
    if (!GameCatalogue::Exists(gameIndex)) return;
    StartCoroutine(LoadGame(gameIndex));
}

engine::Sequence PracticeMode::LoadGame(int gameIndex) {
    if (audioSource && touchSound) audioSource->PlayOneShot(touchSound);
    GameHelper::practiceRoundsSolved.fill(0);
    currentGame_ = gameIndex;
    ShowExitToPractice();
    gamesLayer->SetActive(false);
    loadingLayer->SetActive(true);
    co_await engine::Wait(2.2f);
    helpLabel->SetText(LocalizationText::GetText(GameCatalogue::HelpKey(gameIndex)));
    if (helpTitleLabel) helpTitleLabel->SetText(LocalizationText::GetText(GameCatalogue::NameKey(gameIndex)));
    ShowGameInHelp(helpLayer, gameIndex);
    OpenHelp();
    co_await engine::Wait(0.2f);
    BuildGameUnderCover(gameIndex, gameZone, loadingLayer);
    co_await engine::Wait(0.5f);
    loadingLayer->SetActive(false);
}

void PracticeMode::FinishGame() { StartCoroutine(OpenResultsLayer(2)); }

engine::Sequence PracticeMode::OpenResultsLayer(float time) {
    co_await engine::Wait(time);
    resultsLayer->SetActive(true);
    co_await engine::Wait(4);
    ShowGameMenu();
    if (gameZone->childCount() > 0) engine::GameObject::Destroy(gameZone->GetChild(0));
}

void PracticeMode::OnClickExitToPractice() {
    // A game left early: its sequences end with this one, and its marks are discarded
    // when the next game starts.
    StopAllCoroutines();
    if (helpLayer && helpLayer->activeSelf()) CloseHelp();
    loadingLayer->SetActive(false);
    ShowGameMenu();
    if (gameZone->childCount() > 0) engine::GameObject::Destroy(gameZone->GetChild(0));
    currentGame_ = -1;
}

void PracticeMode::ShowGameMenu() {
    ShowExitToMenu();
    gamesLayer->SetActive(true);
}

void PracticeMode::ShowExitToMenu() {
    if (exitButton) exitButton->SetActive(true);
    if (exitToPracticeButton) exitToPracticeButton->SetActive(false);
}

void PracticeMode::ShowExitToPractice() {
    if (exitButton) exitButton->SetActive(false);
    if (exitToPracticeButton) exitToPracticeButton->SetActive(true);
}

void PracticeMode::OpenHelp() {
    helpLayer->SetActive(true);
    engine::Time::timeScale = 0;
}

void PracticeMode::CloseHelp() {
    helpLayer->SetActive(false);
    engine::Time::timeScale = 1;
}

}  // namespace game
