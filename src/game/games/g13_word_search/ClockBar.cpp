/*
 * Shows the clock text only while the game runs a timed mode, rechecking on the game's board-state
 * and word-found callbacks, and rewrites the remaining time on every update in that mode.
 */
#include "game/games/g13_word_search/ClockBar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/games/g13_word_search/WordListLayout.h"
#include "game/games/g13_word_search/WordSearchGame.h"

namespace game::wordsearch {

void ClockBar::Start() {
    if (game) {
        game->onBoardStateChanged.push_back([this] { UpdateClockVisibility(); });
        game->onWordFound.push_back([this] { UpdateClockVisibility(); });
    }
    // The callbacks only report later changes, so the starting state is set here.
    UpdateClockVisibility();
}

void ClockBar::UpdateClockVisibility() {
    if (timeLeftText) timeLeftText->gameObject()->SetActive(game && game->IsTimedMode());
}

void ClockBar::Update() {
    if (!game || !game->IsTimedMode() || !timeLeftText) return;
    timeLeftText->SetText(ClockText(game->TimeLeftInSeconds()));
}

}  // namespace game::wordsearch
