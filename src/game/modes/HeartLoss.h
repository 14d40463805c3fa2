#pragma once
// The extra life being spent: a copy of the survival heart that swells, tips over and
// fades in 0.4 s of game time where the heart stood, so the player sees the life go
// rather than the heart simply vanish.
#include "engine/core/Component.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class HeartLoss : public engine::Component {
public:
    static constexpr float kDuration = 0.4f;

    // Shows the object and runs the animation once; hides it at the end.
    void Play();
    bool Playing() const { return elapsed_ < kDuration; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::CanvasGroup* group_ = nullptr;
    float elapsed_ = kDuration;
};

}  // namespace game
