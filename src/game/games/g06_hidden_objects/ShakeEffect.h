#pragma once
// Shakes an object for a moment on "StartShake" (a miss): each frame it stands at its
// origin plus a random offset within the strength, and the strength decays.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Messages.h"

namespace game {

class ShakeEffect : public engine::Component, public engine::MessageReceiver {
public:
    std::array<float, 3> strength{10, 10, 0};  // parent-space units per axis
    float decay = 0.8f;                       // strength factor per frame
    float shakeTime = 1;                      // seconds
    engine::GameObject* shakeTarget = nullptr;  // default: its own object
    bool isShaking = false;

    bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
    void StartShake();

protected:
    void Start() override;
    void Update() override;

private:
    void Remember();
    bool remembered_ = false;
    std::array<float, 3> defaultStrength_{};
    float defaultShakeTime_ = 1;
    engine::Vec2 origin_{0, 0};
};

}  // namespace game
