#include "game/modes/TestGame.h"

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

void TestGame::ConfigureFromCatalogue() {
    templateGames.clear();
    templateGamesEasy.clear();
    listHelpGames.clear();
    // The normal list holds games 1..13 then game 0; the easy list the games of those that
    // easy plays (all but game 0).
    for (int k = 0; k < GameCatalogue::kGameCount; ++k) {
        int game = (k + 1) % GameCatalogue::kGameCount;
        if (!GameCatalogue::Exists(game)) continue;
        templateGames.push_back(game);
        listHelpGames.push_back(GameCatalogue::HelpKey(game));
        if (GameCatalogue::PlayedAtEasy(game)) templateGamesEasy.push_back(game);
    }
    listRandomNormal.resize(templateGames.size());
    std::iota(listRandomNormal.begin(), listRandomNormal.end(), 0);
    listRandomEasy.resize(templateGamesEasy.size());
    std::iota(listRandomEasy.begin(), listRandomEasy.end(), 0);
}

void TestGame::Start() {
    SCORE = 0;
    ACTUAL_TEST = 0;
    if (txtShowHelp) txtShowHelp->SetText(LocalizationText::GetText("menu_no_explanation"));
    // The run's own seed, before the draw: it alone replays this test.
    RunSeed::BeginRun();
    RunTally::Begin();
    recorded_ = onlyGame < 0;
    GameHelper::RandomizeArray(listRandomEasy);
    GameHelper::RandomizeArray(listRandomNormal);
    GAMES_TO_PLAY = 9;
    ApplySoundState(audioSrcMusica);
    if (GameHelper::DIFICULTAD == 1) GAMES_TO_PLAY = 8;

    const bool easy = GameHelper::DIFICULTAD == 1;
    const auto& list = easy ? templateGamesEasy : templateGames;
    const auto& order = easy ? listRandomEasy : listRandomNormal;
    // Until every game exists a test plays as many different games as there are.
    GAMES_TO_PLAY = std::min<int>(GAMES_TO_PLAY, static_cast<int>(order.size()));
    listGames.clear();
    listRandomGames.clear();
    for (int i = 0; i < GAMES_TO_PLAY; ++i) {
        int e = order[i];
        listGames.push_back(list[e]);
        listRandomGames.push_back(e);
    }
    if (onlyGame >= 0) {
        // A test of one game, for demos and tests: its help comes from its normal entry.
        auto entry = std::find(templateGames.begin(), templateGames.end(), onlyGame);
        listGames.clear();
        listRandomGames.clear();
        if (entry != templateGames.end()) {
            listGames.push_back(onlyGame);
            listRandomGames.push_back(static_cast<int>(entry - templateGames.begin()));
        }
        GAMES_TO_PLAY = static_cast<int>(listGames.size());
        onlyGame = -1;
    }
    if (GAMES_TO_PLAY == 0) {
        StartCoroutine(OpenWinLayer(3));
        return;
    }
    StartCoroutine(LoadGame(0));
}

engine::Sequence TestGame::LoadGame(int numGame) {
    loadingLayer->SetActive(true);
    co_await engine::Wait(2.2f);
    if (zoneAddGames->childCount() > 0) engine::GameObject::Destroy(zoneAddGames->GetChild(0));
    if (GameHelper::SHOW_HELP == 1) {
        int entry = listRandomGames[numGame];
        txtHelp->SetText(LocalizationText::GetText(listHelpGames[entry]));
        if (txtHelpTitle) txtHelpTitle->SetText(LocalizationText::GetText(GameCatalogue::NameKey(listGames[numGame])));
        OnClickOpenHELP();
    }
    // At time scale 0 this wait lasts until the help layer is closed.
    co_await engine::Wait(0.2f);
    BuildGameUnderCover(listGames[numGame], zoneAddGames, loadingLayer);
    RunTally::BeginGame(listGames[numGame]);
    co_await engine::Wait(0.5f);
    loadingLayer->SetActive(false);
}

void TestGame::NextGame() {
    RunTally::EndGame(zoneAddGames ? zoneAddGames->GetComponentInChildren<MiniGame>(true) : nullptr);
    ACTUAL_TEST += 1;
    if (ACTUAL_TEST < GAMES_TO_PLAY) StartCoroutine(LoadGame(ACTUAL_TEST));
    else StartCoroutine(OpenWinLayer(3));
}

engine::Sequence TestGame::OpenWinLayer(float time) {
    SCORE = SCORE * 8;
    // A test of one game (--game) is a demo, not a result to keep.
    if (recorded_) RunHistory::RecordFinishedRun("iq", GameHelper::DIFICULTAD, SCORE);
    co_await engine::Wait(time);
    winLayer->SetActive(true);
}

void TestGame::OnClickOpenHELP() {
    if (txtHelp && txtHelp->text().empty() && ACTUAL_TEST < static_cast<int>(listRandomGames.size())) {
        txtHelp->SetText(LocalizationText::GetText(listHelpGames[listRandomGames[ACTUAL_TEST]]));
    }
    helpLayer->SetActive(true);
    engine::Time::timeScale = 0;
}

void TestGame::OnClickCloseHELP() {
    helpLayer->SetActive(false);
    engine::Time::timeScale = 1;
}

void TestGame::OnClickNoMostrar() {
    GameHelper::SHOW_HELP = 0;
    // The same choice as the menu's help toggle, so it is remembered the same way.
    engine::PlayerPrefs::SetInt("SHOW_HELP", GameHelper::SHOW_HELP);
    OnClickCloseHELP();
}

int TestGame::CurrentGameIndex() const {
    if (ACTUAL_TEST < 0 || ACTUAL_TEST >= static_cast<int>(listGames.size())) return -1;
    return listGames[ACTUAL_TEST];
}

}  // namespace game
