#include "game/games/g13_word_search/ClockBar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/games/g13_word_search/SingletonComponent.h"
#include "game/games/g13_word_search/WordListLayout.h"
#include "game/games/g13_word_search/WordSearchGame.h"

namespace game::wordsearch {

void ClockBar::Awake() { SingletonComponent<ClockBar>::SetInstance(this); }

void ClockBar::Start() {
    if (WordSearchGame* controller = WordSearchGame::Instance()) {
        controller->onBoardStateChanged.push_back([this] { UpdateClockVisibility(); });
        controller->onWordFound.push_back([this] { UpdateClockVisibility(); });
    }
    UpdateClockVisibility();
}

void ClockBar::UpdateClockVisibility() {
    WordSearchGame* controller = WordSearchGame::Instance();
    if (timeLeftText) timeLeftText->gameObject()->SetActive(controller && controller->IsTimedMode());
}

void ClockBar::Update() {
    WordSearchGame* controller = WordSearchGame::Instance();
    if (!controller || !controller->IsTimedMode() || !timeLeftText) return;
    timeLeftText->SetText(ClockText(controller->TimeLeftInSeconds()));
}

}  // namespace game::wordsearch
