#pragma once
// The parents' area, reached through the press-and-hold gate of the main menu: rate the
// app, the maker's other games, recommend the app, change the ad-privacy choice, and back
// to the menu; and the player's data: export it to one file, or delete it after a
// confirmation.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {
class Text;
}

namespace game {

class ParentalScreen : public engine::Component {
public:
    engine::Text *txtTitle = nullptr, *txtRate = nullptr, *txtMore = nullptr, *txtRecommend = nullptr,
                 *txtConsent = nullptr;
    engine::Text *txtDataTitle = nullptr, *txtExport = nullptr, *txtDelete = nullptr, *txtDataStatus = nullptr,
                 *txtDeleteQuestion = nullptr, *txtDeleteYes = nullptr, *txtDeleteNo = nullptr;
    engine::GameObject* dialogDelete = nullptr;

    void OnClickRate();
    void OnClickMoreGames();
    void OnClickRecommend();
    // Asks the ad-privacy question again, whatever was answered before, so that the
    // answer can be changed. A press while the question is open does nothing.
    void OnClickConsent();

    bool ConsentFormOpen() const { return consentOpen_; }

    // Writes the export to the data folder and says where.
    void OnClickExport();
    // Opens the confirmation; only its delete button deletes.
    void OnClickDelete();
    void OnClickDeleteConfirm();
    void OnClickDeleteCancel();

protected:
    void OnEnable() override;

private:
    void ShowPrivacyOptions(bool updateWhenNeeded);

    bool consentOpen_ = false;
    // The consent module answers later; its callbacks hold this weakly and skip a screen
    // that is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// The scene "ParentalScreen".
void BuildParentalScreenScene(engine::Scene& scene);

}  // namespace game
