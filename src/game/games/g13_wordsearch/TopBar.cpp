/*
 * Start hooks the clock's visibility to the controller's board and word events, while Update
 * rewrites the time text from the controller's remaining seconds as long as the mode is timed.
 */
#include "game/games/g13_wordsearch/TopBar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/games/g13_wordsearch/SingletonComponent.h"
#include "game/games/g13_wordsearch/WordListLayout.h"
#include "game/games/g13_wordsearch/WordSearchController.h"

namespace game::wordsearch {

void TopBar::Awake() { SingletonComponent<TopBar>::SetInstance(this); }

void TopBar::Start() {
    if (WordSearchController* controller = WordSearchController::Instance()) {
        controller->OnBoardStateChanged.push_back([this] { UpdateGameUI(); });
        controller->OnWordFound.push_back([this] { UpdateGameUI(); });
    }
    // Events raised before the handlers were added are not repeated, so the present mode is
    // applied once here.
    UpdateGameUI();
}

void TopBar::UpdateGameUI() {
    WordSearchController* controller = WordSearchController::Instance();
    // Without a controller the clock is hidden too.
    if (timeLeftText) timeLeftText->gameObject()->SetActive(controller && controller->IsTimedMode());
}

void TopBar::Update() {
    WordSearchController* controller = WordSearchController::Instance();
    if (!controller || !controller->IsTimedMode() || !timeLeftText) return;
    timeLeftText->SetText(ClockText(controller->TimeLeftInSeconds()));
}

}  // namespace game::wordsearch
