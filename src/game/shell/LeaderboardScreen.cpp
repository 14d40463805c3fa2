/*
 * Drives the leaderboard: it settles which mode is shown, labels the screen, blanks both lists and
 * fills them from the local table and the online store. Enabling the component or pressing another
 * mode tab leads to Refresh, which does this from the start. Mode and difficulty are the globals
 * in GameHelper, shared with the menu and the games. Online rows arrive later through a callback,
 * and a request counter decides whether they still belong on screen.
 */
#include "game/shell/LeaderboardScreen.h"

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

// Constructor and destructor are defined here because the header only declares LeaderboardStore,
// and unique_ptr needs the full type to delete it.
LeaderboardScreen::LeaderboardScreen() = default;
LeaderboardScreen::~LeaderboardScreen() = default;

std::string LeaderboardScreen::Collection() {
    const int d = GameHelper::difficulty;
    // Difficulty is checked before it becomes an index: 3 reads entry 2, while 0 or 4 would read
    // outside the arrays.
    if (d < 1 || d > 3) return "";
    return GameHelper::survival ? GameHelper::kSurvivalCollections[d - 1] : GameHelper::kTestCollections[d - 1];
}

void LeaderboardScreen::OnEnable() { Refresh(); }

void LeaderboardScreen::OnDestroy() {
    // Replies still on their way are dropped with the store.
    onlineStore_.reset();
}

void LeaderboardScreen::Refresh() {
    // A stored 1 turns survival on; any other value leaves the mode as it already was.
    if (engine::PlayerPrefs::GetInt(kSurvivalShownKey, 0) == 1) GameHelper::survival = true;
    // The overlays follow the mode actually shown, whatever the preference said.
    ShowModeOverlays(GameHelper::survival ? 1 : 0);

    SetLabel(tableSwitch, "BtnLocal/txt", "rnk_local");
    SetLabel(tableSwitch, "BtnOnline/txt", "rnk_global");
    SetLabel(difficultyBadge, "txt", "menu_diff");

    const LocalScoreTable table = LocalScoreTable::Current();
    namePrefix = table.namePrefix();
    pointsPrefix = table.pointsPrefix();
    if (difficultyBadge) ShowDifficulty(difficultyBadge, GameHelper::difficulty);

    // Blanked before loading, so the rows of the previous mode do not stay up while the online
    // reply is awaited or when none comes.
    if (localScoreList) BlankScoreRows(localScoreList);
    if (onlineScoreList) BlankScoreRows(onlineScoreList);

    if (!onlineStore_) onlineStore_ = std::make_unique<services::LeaderboardStore>();
    deviceId = engine::Device::UniqueIdentifier();

    LoadLocalScores();
    LoadOnlineScores();
}

void LeaderboardScreen::ShowModeOverlays(int shown) {
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* overlay = modeButtons[i] ? modeButtons[i]->Find("selected") : nullptr;
        // With shown at 1, the overlay of tab 0 is active and that of tab 1 is not, which marks
        // tab 1 as the chosen one.
        if (overlay) overlay->SetActive(i != shown);
    }
}

void LeaderboardScreen::OnClickMode(int mode) {
    if (mode == lastModePressed) return;
    lastModePressed = mode;
    ShowModeOverlays(mode);
    GameHelper::survival = mode == 1;
    // Stored before Refresh, which reads this key again: with an old 1 still there, a press on the
    // IQ test would be turned straight back into survival.
    engine::PlayerPrefs::SetInt(kSurvivalShownKey, mode == 1 ? 1 : 0);
    Refresh();
}

void LeaderboardScreen::ShowTable(int type) {
    if (tableSwitch) {
        SelectTable(tableSwitch, scoreLayers, type);
        return;
    }
    // Without a switch the layers are set directly, and any type other than 0 counts as online.
    for (int i = 0; i < 2; ++i) {
        if (scoreLayers[i]) scoreLayers[i]->SetActive(i == (type != 0 ? 1 : 0));
    }
}

void LeaderboardScreen::LoadLocalScores() {
    if (!localScoreList) return;
    FillLocalRows(localScoreList, LocalScoreTable::Current().ReadAll());
}

void LeaderboardScreen::LoadOnlineScores() {
    // A newer request, or none at all, makes every reply still on its way stale.
    const int request = ++onlineRequest_;
    const std::string collection = Collection();
    if (collection.empty()) {
        engine::Log::Warning("LeaderboardScreen: no online table for difficulty " + std::to_string(GameHelper::difficulty) +
                             "; the online rows stay empty");
        return;
    }
    // This method is public and may run without Refresh, so it makes the store itself when there
    // is none.
    if (!onlineStore_) onlineStore_ = std::make_unique<services::LeaderboardStore>();
    onlineStore_->LoadTopTen(collection, [this, request](std::vector<services::LeaderboardStore::Row> rows) {
        if (request != onlineRequest_ || !onlineScoreList) return;
        FillOnlineRows(onlineScoreList, rows);
    });
}

}  // namespace game
