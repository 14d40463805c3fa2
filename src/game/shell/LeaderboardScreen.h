#pragma once
// The leaderboard screen's controller: the local table and the online top ten of the
// current difficulty, for the IQ test or for survival. The player switches between the
// local and the online table and between the two modes; the mode is remembered under
// "SURVIVOR_LEADERBOARD". The screen only reads scores.
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace services {
class LeaderboardStore;
}

namespace game {

class LeaderboardScreen : public engine::Component {
public:
    static constexpr const char* kSurvivalShownKey = "SURVIVOR_LEADERBOARD";

    // The mode buttons: 0 IQ test, 1 survival. Each has a child "selected", an overlay
    // shown on the button of the mode NOT being shown.
    engine::GameObject* modeButtons[2] = {nullptr, nullptr};
    int lastModePressed = -1;  // the mode button last pressed; -1 before any press
    // 0 the local table's layer, 1 the online table's layer.
    engine::GameObject* scoreLayers[2] = {nullptr, nullptr};
    // The local/online switch: "BtnLocal" and "BtnOnline", each with "txt" and "fondo".
    engine::GameObject* tableSwitch = nullptr;
    // Ten rows each ("0".."9"), with "Position", "Name", "Points".
    engine::GameObject* localScoreList = nullptr;
    engine::GameObject* onlineScoreList = nullptr;
    // The difficulty badge: "1", "2", "3" and "txt".
    engine::GameObject* difficultyBadge = nullptr;
    std::string namePrefix, pointsPrefix;
    std::string deviceId;

    LeaderboardScreen();
    ~LeaderboardScreen() override;

    // Selects the tables of the current mode and difficulty and fills both lists.
    void Refresh();
    // Mode button handler: 0 IQ test, 1 survival.
    void OnClickMode(int mode);
    // Local/online switch handler: 0 local, 1 online.
    void ShowTable(int type);
    void LoadLocalScores();
    // Asks for the online top ten; the rows are filled when the reply arrives, unless a
    // newer request has been made meanwhile.
    void LoadOnlineScores();

    // The collection of the current mode and difficulty; "" when difficulty is not 1..3.
    static std::string Collection();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    // Shows "selected" on the button of the mode not shown, hides it on the one shown.
    void ShowModeOverlays(int shown);

    // The online leaderboard over the database's default instance. Owned here so that a
    // reply arriving after the screen is gone is dropped with the store.
    std::unique_ptr<services::LeaderboardStore> onlineStore_;
    int onlineRequest_ = 0;
};

}  // namespace game
