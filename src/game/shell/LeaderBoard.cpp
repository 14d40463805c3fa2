/*
 * Fills the leaderboard screen for one mode and difficulty, taken from the statics
 * GameHelper::SURVIVOR and GameHelper::DIFICULTAD. Enabling the component or pressing the other
 * mode button leads to Init, which blanks both lists, fills the local one at once and requests the
 * online one. Online rows come later through a callback that checks a request number before it
 * touches the list. The local/online switch does not go through Init.
 */
#include "game/shell/LeaderBoard.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/GameHelper.h"
#include "game/scores/LocalScoreTable.h"
#include "game/scores/ScoreWidgets.h"
#include "game/core/LocalizationText.h"
#include "services/leaderboard/LeaderboardStore.h"

namespace game {
namespace {

void SetLabel(engine::GameObject* root, const char* path, const char* key) {
    engine::GameObject* o = root ? root->Find(path) : nullptr;
    if (auto* text = o ? o->GetComponent<engine::Text>() : nullptr) text->SetText(LocalizationText::GetText(key));
}

}  // namespace

LeaderBoard::LeaderBoard() = default;
// Defined here because the header only forward-declares LeaderboardStore, and unique_ptr needs the
// complete type to delete it.
LeaderBoard::~LeaderBoard() = default;

std::string LeaderBoard::Collection() {
    const int d = GameHelper::DIFICULTAD;
    // Difficulty 2 picks entry 1; 0 would give index -1, so values outside 1 to 3 return an empty
    // name instead.
    if (d < 1 || d > 3) return "";
    return GameHelper::SURVIVOR ? GameHelper::LEADERBOARD_NAMES_SURVIVOR[d - 1] : GameHelper::LEADERBOARD_NAMES[d - 1];
}

void LeaderBoard::OnEnable() { Init(); }

void LeaderBoard::OnDestroy() {
    // Replies still on their way are dropped with the store.
    dbOnline.reset();
}

void LeaderBoard::Init() {
    if (engine::PlayerPrefs::GetInt(kPrefSurvivor, 0) == 1) GameHelper::SURVIVOR = true;
    // The overlays follow the mode actually shown, whatever the preference said.
    ShowModeOverlays(GameHelper::SURVIVOR ? 1 : 0);

    SetLabel(btnChangeLeaderboard, "BtnLocal/txt", "rnk_local");
    SetLabel(btnChangeLeaderboard, "BtnOnline/txt", "rnk_global");
    SetLabel(diff, "txt", "menu_diff");

    const LocalScoreTable table = LocalScoreTable::Current();
    scoreSaveName = table.namePrefix();
    scoreSavePoints = table.pointsPrefix();
    if (diff) ShowDifficulty(diff, GameHelper::DIFICULTAD);

    // Blanked before loading, so rows of the previous mode don't stay on view while the online
    // reply is awaited, or when none comes.
    if (listPuntuaciones) BlankScoreRows(listPuntuaciones);
    if (listPuntOnline) BlankScoreRows(listPuntOnline);

    if (!dbOnline) dbOnline = std::make_unique<services::LeaderboardStore>();
    deviceID = engine::Device::UniqueIdentifier();

    LoadHighscoreList();
    LoadLeaderboard();
}

void LeaderBoard::ShowModeOverlays(int shown) {
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* overlay = btnTipoRanking[i] ? btnTipoRanking[i]->Find("selected") : nullptr;
        if (overlay) overlay->SetActive(i != shown);
    }
}

void LeaderBoard::OnClickTipoRanking(int tipo) {
    if (tipo == btnTipoClicked) return;
    btnTipoClicked = tipo;
    ShowModeOverlays(tipo);
    GameHelper::SURVIVOR = tipo == 1;
    // Saved before Init, which reads this preference: going from survival to the IQ test with a 1
    // still stored would turn SURVIVOR back on.
    engine::PlayerPrefs::SetInt(kPrefSurvivor, tipo == 1 ? 1 : 0);
    Init();
}

void LeaderBoard::ClickChangeLeaderboard(int type) {
    if (btnChangeLeaderboard) {
        SelectTable(btnChangeLeaderboard, scoreLayers, type);
        return;
    }
    for (int i = 0; i < 2; ++i) {
        if (scoreLayers[i]) scoreLayers[i]->SetActive(i == (type != 0 ? 1 : 0));
    }
}

void LeaderBoard::LoadHighscoreList() {
    if (!listPuntuaciones) return;
    FillLocalRows(listPuntuaciones, LocalScoreTable::Current().ReadAll());
}

void LeaderBoard::LoadLeaderboard() {
    // A newer request, or none at all, makes every reply still on its way stale.
    const int request = ++onlineRequest_;
    const std::string collection = Collection();
    if (collection.empty()) {
        engine::Log::Warning("LeaderBoard: no online table for difficulty " + std::to_string(GameHelper::DIFICULTAD) +
                             "; the online rows stay empty");
        return;
    }
    if (!dbOnline) dbOnline = std::make_unique<services::LeaderboardStore>();
    dbOnline->LoadTopTen(collection, [this, request](std::vector<services::LeaderboardStore::Row> rows) {
        // If request 2 is made while request 1 is still out, reply 1 compares 1 with 2 and is
        // ignored, so it can't overwrite the rows of the newer choice.
        if (request != onlineRequest_ || !listPuntOnline) return;
        FillOnlineRows(listPuntOnline, rows);
    });
}

}  // namespace game
