/*
 * Runs practice mode: a menu of games, one game at a time, then back to the menu. Choosing a game
 * starts the LoadGame coroutine, which covers the screen, opens the help and builds the board.
 * FinishGame starts a second coroutine that shows the win layer and returns to the menu. Leaving
 * early stops both and clears up by hand. The two exit buttons swap so that only the one fitting
 * the current screen shows.
 */
#include "game/modes/PracticeGame.h"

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

PracticeGame::PracticeGame() {
    // Entry k holds game k's help key, so LoadGame can index the list by game number.
    for (int k = 0; k < GameCatalogue::kGameCount; ++k) listHelpGames.push_back(GameCatalogue::HelpKey(k));
}

void PracticeGame::Start() {
    audioSrc = GetComponent<engine::AudioSource>();
    ApplySoundState(audioSrcMusica);
    GameHelper::PRACTICE = true;
    ShowExitToMenu();
    if (startWithGame >= 0) {
        int game = startWithGame;
        // Taken and cleared before loading, so the request is served once.
        startWithGame = -1;
        OnClickLoadGame(game);
    }
}

void PracticeGame::OnClickLoadGame(int numGame) {
    // Unknown numbers stop here, before LoadGame uses the number as an index.
    if (!GameCatalogue::Exists(numGame)) return;
    StartCoroutine(LoadGame(numGame));
}

engine::Sequence PracticeGame::LoadGame(int numGame) {
    if (audioSrc && soundTouch) audioSrc->PlayOneShot(soundTouch);
    // Clears the marks of the previous game, including one left early.
    GameHelper::PRACTICE_GAMES_RESULT.fill(0);
    currentGame_ = numGame;
    ShowExitToPractice();
    gamesLayer->SetActive(false);
    loadingLayer->SetActive(true);
    co_await engine::Wait(2.2f);
    txtHelp->SetText(LocalizationText::GetText(listHelpGames[numGame]));
    if (txtHelpTitle) txtHelpTitle->SetText(LocalizationText::GetText(GameCatalogue::NameKey(numGame)));
    OnClickOpenHELP();
    co_await engine::Wait(0.2f);
    // The loading layer must still be active here, as the graphics are prepared in advance only
    // under a visible cover.
    BuildGameUnderCover(numGame, zoneAddGames, loadingLayer);
    co_await engine::Wait(0.5f);
    loadingLayer->SetActive(false);
}

// The win layer appears after 2 s and the menu 4 s later, 6 s in all.
void PracticeGame::FinishGame() { StartCoroutine(OpenWinLayer(2)); }

engine::Sequence PracticeGame::OpenWinLayer(float time) {
    co_await engine::Wait(time);
    winLayer->SetActive(true);
    co_await engine::Wait(4);
    ShowMenuGames();
    // The zone holds at most the one game built by LoadGame, so its first child is the one to
    // remove.
    if (zoneAddGames->childCount() > 0) engine::GameObject::Destroy(zoneAddGames->GetChild(0));
}

void PracticeGame::OnClickExitToPractice() {
    // A game left early: its sequences end with this one, and its marks are discarded
    // when the next game starts.
    StopAllCoroutines();
    // Hiding the layer alone would leave the time scale at 0 and the menu frozen; closing it
    // properly sets the scale back to 1.
    if (helpLayer && helpLayer->activeSelf()) OnClickCloseHELP();
    loadingLayer->SetActive(false);
    ShowMenuGames();
    // The zone is still empty when the player leaves before LoadGame has built the board.
    if (zoneAddGames->childCount() > 0) engine::GameObject::Destroy(zoneAddGames->GetChild(0));
    currentGame_ = -1;
}

void PracticeGame::ShowMenuGames() {
    ShowExitToMenu();
    gamesLayer->SetActive(true);
}

void PracticeGame::ShowExitToMenu() {
    if (btnExit) btnExit->SetActive(true);
    if (btnExitToPractice) btnExitToPractice->SetActive(false);
}

void PracticeGame::ShowExitToPractice() {
    if (btnExit) btnExit->SetActive(false);
    if (btnExitToPractice) btnExitToPractice->SetActive(true);
}

void PracticeGame::OnClickOpenHELP() {
    helpLayer->SetActive(true);
    // Sets the scale directly, without a GamePause hold. A pause taken while help is open
    // therefore saves 0 and restores 0, keeping the game still until the help closes.
    engine::Time::timeScale = 0;
}

void PracticeGame::OnClickCloseHELP() {
    helpLayer->SetActive(false);
    engine::Time::timeScale = 1;
}

}  // namespace game
