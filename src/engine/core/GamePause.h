#pragma once
// Holds the game still while something covers it that the player did not ask the game
// for: a full-screen ad, the consent question, a window that lost focus. Each holder
// takes the pause while it covers the game and gives it back when it goes; the clock
// runs again (at the scale it had before) only when the last holder has gone.
//
// A screen that freezes the game on purpose (a help layer) is no holder: it sets the time
// scale itself.
#include "engine/core/Component.h"

namespace engine {

class GamePause {
public:
    static void Hold();
    static void Release();
    static bool Held();
    // Forgets every hold and the scale kept from before them (a fresh start).
    static void Reset();
};

// Holds the pause from its first frame until it is disabled or destroyed; put it on a
// full-screen card. From its first frame rather than its creation, so that a caller that
// sets the time scale just after showing the card (the interstitial does) cannot undo it.
class HoldPauseWhileShown : public Component {
protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool started_ = false;
    bool holding_ = false;
};

}  // namespace engine
