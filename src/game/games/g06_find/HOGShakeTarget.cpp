/*
 * Shakes start from a strength, duration and position captured once by Remember, so repeated
 * misses neither weaken the shake nor shift the resting place, and Update plays the motion until
 * the time is used up.
 */
#include "game/games/g06_find/HOGShakeTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace game {

void HOGShakeTarget::Remember() {
    // The first capture must stand: a later one could take a decayed strength or a displaced
    // origin.
    if (remembered_) return;
    remembered_ = true;
    if (!shakeTarget) shakeTarget = gameObject();
    defaultStrength_ = strength;
    defaultShakeTime_ = shakeTime;
    origin_ = shakeTarget->transform()->anchoredPosition;
}

void HOGShakeTarget::Start() { Remember(); }

bool HOGShakeTarget::OnMessage(std::string_view name, const engine::MessageArg&) {
    if (name != "StartShake") return false;
    StartShake();
    return true;
}

void HOGShakeTarget::StartShake() {
    Remember();
    strength = defaultStrength_;
    shakeTime = defaultShakeTime_;
    isShaking = true;
}

void HOGShakeTarget::Update() {
    if (!isShaking || !shakeTarget) return;
    engine::Transform* t = shakeTarget->transform();
    if (shakeTime > 0) {
        shakeTime -= engine::Time::deltaTime;
        t->SetAnchoredPosition({origin_.x + engine::Random::Range(-strength[0], strength[0]),
                                origin_.y + engine::Random::Range(-strength[1], strength[1])});
        // This runs once a frame, so 10 becomes 8, then 6.4 at the default decay.
        for (float& s : strength) s *= decay;
    } else {
        t->SetAnchoredPosition(origin_);
        isShaking = false;
    }
}

}  // namespace game
