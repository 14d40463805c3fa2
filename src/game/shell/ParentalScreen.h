#pragma once
// The parents' area, reached through the press-and-hold gate of the main menu: rate the
// app, the maker's other games, recommend the app, change the ad-privacy choice, and back
// to the menu; and the player's data: export it to one file in a folder the player picks,
// delete it after a confirmation (on the leaderboard first, then here), and the switch
// that lets the game reach the online leaderboard or keeps everything on this device.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {
class Text;
class Toggle;
}

namespace game {

class FolderChooser;

class ParentalScreen : public engine::Component {
public:
    engine::Text *titleLabel = nullptr, *rateLabel = nullptr, *moreGamesLabel = nullptr, *recommendLabel = nullptr,
                 *consentLabel = nullptr;
    engine::Text *dataTitleLabel = nullptr, *exportLabel = nullptr, *deleteLabel = nullptr, *dataStatusLabel = nullptr,
                 *deleteQuestionLabel = nullptr, *deleteYesLabel = nullptr, *deleteNoLabel = nullptr;
    engine::Text *onlineFailedLabel = nullptr, *deleteHereLabel = nullptr, *keepDataLabel = nullptr;
    engine::Text* onlineLabel = nullptr;  // "Online leaderboard: on" or "... off"
    engine::Toggle* onlineToggle = nullptr;
    engine::GameObject* deleteDialog = nullptr;
    // Shown when the leaderboard could not delete: delete here only, or keep everything.
    engine::GameObject* onlineFailedDialog = nullptr;
    FolderChooser* chooser = nullptr;

    void OnClickRate();
    void OnClickMoreGames();
    void OnClickRecommend();
    // Asks the ad-privacy question again, whatever was answered before, so that the
    // answer can be changed. A press while the question is open does nothing.
    void OnClickConsent();

    bool ConsentFormOpen() const { return consentOpen_; }

    // Opens the folder chooser at the data folder; its "Export here" writes the file and
    // the screen says where.
    void OnClickExport();
    // Opens the confirmation; only its delete button deletes.
    void OnClickDelete();
    // Deletes on the leaderboard, then here; while that is on its way the screen says so
    // and another press does nothing.
    void OnClickDeleteConfirm();
    void OnClickDeleteCancel();
    void OnClickDeleteHereOnly();
    void OnClickKeepData();
    // The online leaderboard switch: stored and applied at once.
    void OnOnlineChanged(bool on);

protected:
    void OnEnable() override;

private:
    void ShowPrivacyOptions(bool updateWhenNeeded);
    void ShowOnlineState();

    bool consentOpen_ = false;
    // The consent module answers later; its callbacks hold this weakly and skip a screen
    // that is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// The scene "ParentalScreen".
void BuildParentalScreenScene(engine::Scene& scene);

}  // namespace game
