/*
 * Counts the holds on the engine's time scale in file-level state: the first saves the scale, the
 * last release restores it.
 */
#include "game/modes/GamePause.h"

#include "engine/core/Time.h"

namespace game {
namespace {
int gHolds = 0;
float gScaleBefore = 1.0f;
}  // namespace

void GamePause::Hold() {
    if (gHolds++ == 0) gScaleBefore = engine::Time::timeScale;
    engine::Time::timeScale = 0;
}

void GamePause::Release() {
    // A release that arrives after Reset is ignored, so the count never goes negative.
    if (gHolds == 0) return;
    if (--gHolds == 0) engine::Time::timeScale = gScaleBefore;
}

bool GamePause::Held() { return gHolds > 0; }

void GamePause::Reset() {
    gHolds = 0;
    gScaleBefore = 1.0f;
}

void HoldPauseWhileShown::Start() {
    started_ = true;
    if (!holding_) {
        holding_ = true;
        GamePause::Hold();
    }
}

void HoldPauseWhileShown::OnEnable() {
    // Before Start has run, enabling takes no hold; Start takes the first.
    if (started_ && !holding_) {
        holding_ = true;
        GamePause::Hold();
    }
}

void HoldPauseWhileShown::OnDisable() {
    if (holding_) {
        holding_ = false;
        GamePause::Release();
    }
}

}  // namespace game
