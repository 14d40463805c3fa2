/*
 * Freezes Time::timeScale at 0 while holds are counted, and the component keeps one hold from its
 * first Start until it is disabled.
 */
#include "engine/core/GamePause.h"

#include "engine/core/Time.h"

namespace engine {
namespace {
int gHolds = 0;
float gScaleBefore = 1.0f;
}  // namespace

void GamePause::Hold() {
    // Only the first hold saves the scale: a nested one would save 0, and the last release would
    // leave time stopped.
    if (gHolds++ == 0) gScaleBefore = Time::timeScale;
    Time::timeScale = 0;
}

void GamePause::Release() {
    if (gHolds == 0) return;
    if (--gHolds == 0) Time::timeScale = gScaleBefore;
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
    // Before Start has run, enabling takes no hold; Start takes it instead.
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

}  // namespace engine
