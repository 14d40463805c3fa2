/*
 * Runs one practice from the game menu to the results and back. LoadGame resets the shared marks,
 * builds the chosen game under the cover and opens its help; the game's end arrives at FinishGame.
 * A plain practice then goes straight to RecordRun and OpenResultsLayer, while an adaptive one
 * loops through NextRound until its rounds are played. Settings and marks pass to the games
 * through the static fields of GameHelper, so a changed difficulty has to be put back by
 * EndAdaptive on every way out.
 */
#include "game/modes/PracticeMode.h"

#include <algorithm>
#include <chrono>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/core/GameCatalogue.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/GameHelper.h"
#include "game/core/MiniGame.h"
#include "game/core/RunSeed.h"
#include "game/scores/RunHistory.h"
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
        // The field is static and outlives this scene, so it is cleared before use; otherwise the
        // next opening of the mode would start the same game again.
        startWithGame = -1;
        OnClickLoadGame(game);
    }
}

void PracticeMode::OnClickLoadGame(int gameIndex) {
    if (!GameCatalogue::Exists(gameIndex)) return;
    StartCoroutine(LoadGame(gameIndex));
}

bool PracticeMode::AdaptiveOn() { return engine::PlayerPrefs::GetInt(kAdaptivePrefKey, 0) == 1; }

void PracticeMode::SetAdaptiveOn(bool on) { engine::PlayerPrefs::SetInt(kAdaptivePrefKey, on ? 1 : 0); }

engine::Sequence PracticeMode::LoadGame(int gameIndex) {
    if (audioSource && touchSound) audioSource->PlayOneShot(touchSound);
    GameHelper::practiceRoundsSolved.fill(0);
    GameHelper::practiceEndLevel = 0;
    currentGame_ = gameIndex;
    // Must come before the next line: if an adaptive game were still on, its current level would
    // be saved as the menu's difficulty.
    EndAdaptive();
    menuDifficulty_ = GameHelper::difficulty;
    if (AdaptiveOn()) {
        adaptive_.emplace(GameHelper::difficulty);
        roundsSolved_.clear();
        GameHelper::practiceRoundByRound = true;
        GameHelper::difficulty = adaptive_->Level();
    }
    RunTally::Begin();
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
    RunTally::BeginGame(gameIndex);
    co_await engine::Wait(0.5f);
    loadingLayer->SetActive(false);
}

void PracticeMode::EndTallyGame() {
    // Takes the game from the zone, so it has to run before the zone's child is destroyed.
    RunTally::EndGame(gameZone ? gameZone->GetComponentInChildren<MiniGame>(true) : nullptr);
}

// Called once for a plain practice, but once a round for an adaptive one: with six rounds, calls
// one to five start the next round and the sixth goes on to the results.
void PracticeMode::FinishGame() {
    EndTallyGame();
    if (adaptive_) {
        // The round's one repetition marked slot 0; the rounds' marks are kept here.
        const bool solved = GameHelper::practiceRoundsSolved[0] == 1;
        roundsSolved_.push_back(solved);
        // Read before Record, which may move the level, so that it holds the level the finished
        // round was played at.
        GameHelper::practiceEndLevel = adaptive_->Level();
        adaptive_->Record(solved);
        if (static_cast<int>(roundsSolved_.size()) < GameHelper::practiceRounds) {
            StartCoroutine(NextRound());
            return;
        }
        // Each round reused slot 0, so the kept marks are written back one per slot, as a plain
        // practice leaves them. Marks solved, missed, solved give 1, 0, 1 and zeros after that.
        GameHelper::practiceRoundsSolved.fill(0);
        for (size_t i = 0; i < roundsSolved_.size() && i < GameHelper::practiceRoundsSolved.size(); ++i) {
            GameHelper::practiceRoundsSolved[i] = roundsSolved_[i] ? 1 : 0;
        }
        EndAdaptive();
    }
    RecordRun();
    StartCoroutine(OpenResultsLayer(2));
}

engine::Sequence PracticeMode::NextRound() {
    loadingLayer->SetActive(true);
    GameHelper::practiceRoundsSolved.fill(0);
    if (gameZone->childCount() > 0) engine::GameObject::Destroy(gameZone->GetChild(0));
    // The finished game goes at the end of this frame; the next is built after it.
    co_await engine::Wait(0);
    // Set before the build, since the game takes its difficulty when it is made.
    GameHelper::difficulty = adaptive_->Level();
    BuildGameUnderCover(currentGame_, gameZone, loadingLayer);
    RunTally::BeginGame(currentGame_);
    co_await engine::Wait(0.5f);
    loadingLayer->SetActive(false);
}

void PracticeMode::RecordRun() {
    // The rounds of one practice are one game of the run, whatever instances played them.
    PlayedGame merged;
    merged.game = currentGame_;
    for (const PlayedGame& g : RunTally::Games()) {
        if (g.game != currentGame_) continue;
        merged.solved.insert(merged.solved.end(), g.solved.begin(), g.solved.end());
        merged.levels.insert(merged.levels.end(), g.levels.begin(), g.levels.end());
        merged.points += g.points;
        merged.seconds += g.seconds;
    }
    // A practice without a single mark leaves no entry in the history.
    if (merged.solved.empty()) return;
    RunRecord run;
    run.mode = "practice";
    // The difficulty chosen in the menu, not the level an adaptive game reached; the rounds' own
    // levels are in merged.levels.
    run.difficulty = std::clamp(menuDifficulty_, 1, 3);
    run.seed = RunSeed::Current();
    run.playedAt = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    run.games.push_back(std::move(merged));
    if (!RunHistory::Append(run)) engine::Log::Warning("PracticeMode: the practice game was not kept in the history");
}

// Does nothing unless an adaptive game is on, so it can be called from any exit and more than once
// without overwriting the difficulty.
void PracticeMode::EndAdaptive() {
    if (!adaptive_) return;
    adaptive_.reset();
    GameHelper::practiceRoundByRound = false;
    GameHelper::difficulty = menuDifficulty_;
}

void PracticeMode::OnDestroy() { EndAdaptive(); }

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
    // CloseHelp also sets the time scale back to 1; leaving from an open help card without it
    // would keep the clock stopped in the menu.
    if (helpLayer && helpLayer->activeSelf()) CloseHelp();
    loadingLayer->SetActive(false);
    ShowGameMenu();
    if (gameZone->childCount() > 0) engine::GameObject::Destroy(gameZone->GetChild(0));
    currentGame_ = -1;
    // Comes after StopAllCoroutines, because a waiting NextRound reads adaptive_ when it resumes
    // and must not find it empty.
    EndAdaptive();
    GameHelper::practiceEndLevel = 0;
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
