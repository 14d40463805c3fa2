#pragma once
// The mode controller that hosts a mini-game, as the game sees it: where its points go and
// whom it hands control back to. The three modes implement it; a game finds the active
// host of the kind its mode flags name at the moment it hands over, and keeps no
// reference to it. So the game layer never includes a mode.
#include "engine/core/Component.h"

namespace game {

class GameHost : public engine::Component {
public:
    enum class Kind { IqTest, Survival, Practice };

    // The running totals of the IQ test and of survival: IqTestMode::score and
    // SurvivalMode::score are these. They need no host instance.
    static inline float iqTestScore = 0;
    static inline float survivalScore = 0;

    virtual Kind HostKind() const = 0;
    // The game played its last repetition.
    virtual void OnGameFinished() = 0;
    // Survival only: the game was failed.
    virtual void OnGameFailed() {}

    // The active host of a kind in the current scene, or nullptr.
    static GameHost* Find(Kind kind);
};

}  // namespace game
