#include "game/modes/IqTestMode.h"

#include <algorithm>
#include <numeric>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/GameCatalogue.h"
#include "game/core/GameHelper.h"
#include "game/core/SoundState.h"
#include "game/core/LocalizationText.h"
#include "game/core/MiniGame.h"
#include "game/core/RunSeed.h"
#include "game/core/RunTally.h"
#include "game/scores/RunHistory.h"
#include "game/modes/ModeLayers.h"

namespace game {

void IqTestMode::ConfigureFromCatalogue() {
    normalGames.clear();
    easyGames.clear();
    helpKeys.clear();
    // The normal list holds games 1, 2, ... then game 0; the easy list the games of those
    // that easy plays (all but game 0).
    const int count = GameCatalogue::Count();
    for (int k = 0; k < count; ++k) {
        int game = (k + 1) % count;
        if (!GameCatalogue::Exists(game)) continue;
        normalGames.push_back(game);
        helpKeys.push_back(GameCatalogue::HelpKey(game));
        if (GameCatalogue::PlayedAtEasy(game)) easyGames.push_back(game);
    }
    normalOrder.resize(normalGames.size());
    std::iota(normalOrder.begin(), normalOrder.end(), 0);
    easyOrder.resize(easyGames.size());
    std::iota(easyOrder.begin(), easyOrder.end(), 0);
}

void IqTestMode::Start() {
    score = 0;
    currentGame = 0;
    if (noShowLabel) noShowLabel->SetText(LocalizationText::GetText("menu_no_explanation"));
    // The run's own seed, before the draw: it alone replays this test.
    RunSeed::BeginRun();
    RunTally::Begin();
    recorded_ = onlyGame < 0;
    GameHelper::Shuffle(easyOrder);
    GameHelper::Shuffle(normalOrder);
    gamesToPlay = 9;
    ApplySoundState(musicSource);
    if (GameHelper::difficulty == 1) gamesToPlay = 8;

    const bool easy = GameHelper::difficulty == 1;
    const auto& list = easy ? easyGames : normalGames;
    const auto& order = easy ? easyOrder : normalOrder;
    // Until every game exists a test plays as many different games as there are.
    gamesToPlay = std::min<int>(gamesToPlay, static_cast<int>(order.size()));
    chosenGames.clear();
    chosenEntries.clear();
    for (int i = 0; i < gamesToPlay; ++i) {
        int e = order[i];
        chosenGames.push_back(list[e]);
        chosenEntries.push_back(e);
    }
    if (onlyGame >= 0) {
        // A test of one game, for demos and tests: its help comes from its normal entry.
        auto entry = std::find(normalGames.begin(), normalGames.end(), onlyGame);
        chosenGames.clear();
        chosenEntries.clear();
        if (entry != normalGames.end()) {
            chosenGames.push_back(onlyGame);
            chosenEntries.push_back(static_cast<int>(entry - normalGames.begin()));
        }
        gamesToPlay = static_cast<int>(chosenGames.size());
        onlyGame = -1;
    }
    if (gamesToPlay == 0) {
        StartCoroutine(OpenResultsLayer(3));
        return;
    }
    StartCoroutine(LoadGame(0));
}

engine::Sequence IqTestMode::LoadGame(int gameNumber) {
    loadingLayer->SetActive(true);
    co_await engine::Wait(2.2f);
    if (gameZone->childCount() > 0) engine::GameObject::Destroy(gameZone->GetChild(0));
    if (GameHelper::showHelp == 1) {
        int entry = chosenEntries[gameNumber];
        helpLabel->SetText(LocalizationText::GetText(helpKeys[entry]));
        if (helpTitleLabel) helpTitleLabel->SetText(LocalizationText::GetText(GameCatalogue::NameKey(chosenGames[gameNumber])));
        ShowGameInHelp(helpLayer, chosenGames[gameNumber]);
        OpenHelp();
    }
    // At time scale 0 this wait lasts until the help layer is closed.
    co_await engine::Wait(0.2f);
    BuildGameUnderCover(chosenGames[gameNumber], gameZone, loadingLayer);
    RunTally::BeginGame(chosenGames[gameNumber]);
    co_await engine::Wait(0.5f);
    loadingLayer->SetActive(false);
}

void IqTestMode::NextGame() {
    RunTally::EndGame(gameZone ? gameZone->GetComponentInChildren<MiniGame>(true) : nullptr);
    currentGame += 1;
    if (currentGame < gamesToPlay) StartCoroutine(LoadGame(currentGame));
    else StartCoroutine(OpenResultsLayer(3));
}

engine::Sequence IqTestMode::OpenResultsLayer(float time) {
    score = score * 8;
    // A test of one game (--game) is a demo, not a result to keep.
    if (recorded_) RunHistory::RecordFinishedRun("iq", GameHelper::difficulty, score);
    co_await engine::Wait(time);
    resultsLayer->SetActive(true);
}

void IqTestMode::OpenHelp() {
    if (helpLabel && helpLabel->text().empty() && currentGame < static_cast<int>(chosenEntries.size())) {
        helpLabel->SetText(LocalizationText::GetText(helpKeys[chosenEntries[currentGame]]));
    }
    helpLayer->SetActive(true);
    engine::Time::timeScale = 0;
}

void IqTestMode::CloseHelp() {
    helpLayer->SetActive(false);
    engine::Time::timeScale = 1;
}

void IqTestMode::TurnHelpOff() {
    GameHelper::showHelp = 0;
    // The same choice as the menu's help toggle, so it is remembered the same way.
    engine::PlayerPrefs::SetInt("SHOW_HELP", GameHelper::showHelp);
    CloseHelp();
}

int IqTestMode::CurrentGameIndex() const {
    if (currentGame < 0 || currentGame >= static_cast<int>(chosenGames.size())) return -1;
    return chosenGames[currentGame];
}

}  // namespace game
