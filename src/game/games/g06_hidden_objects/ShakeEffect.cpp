/*
 * Jitters a target around a remembered rest position until a timer runs out, then puts it back; a
 * new start restores the full strength and time.
 */
#include "game/games/g06_hidden_objects/ShakeEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace game {

void ShakeEffect::Remember() {
    // Captured once only: a second capture in mid-shake would take a displaced position as the
    // origin and a decayed strength as the default.
    if (remembered_) return;
    remembered_ = true;
    if (!shakeTarget) shakeTarget = gameObject();
    defaultStrength_ = strength;
    defaultShakeTime_ = shakeTime;
    origin_ = shakeTarget->transform()->anchoredPosition;
}

void ShakeEffect::Start() { Remember(); }

bool ShakeEffect::OnMessage(std::string_view name, const engine::MessageArg&) {
    if (name != "StartShake") return false;
    StartShake();
    return true;
}

void ShakeEffect::StartShake() {
    Remember();
    strength = defaultStrength_;
    shakeTime = defaultShakeTime_;
    isShaking = true;
}

void ShakeEffect::Update() {
    if (!isShaking || !shakeTarget) return;
    engine::Transform* t = shakeTarget->transform();
    if (shakeTime > 0) {
        shakeTime -= engine::Time::deltaTime;
        t->SetAnchoredPosition({origin_.x + engine::Random::Range(-strength[0], strength[0]),
                                origin_.y + engine::Random::Range(-strength[1], strength[1])});
        // Decay is per frame, not per second: 10 becomes 8, then 6.4.
        for (float& s : strength) s *= decay;
    } else {
        t->SetAnchoredPosition(origin_);
        isShaking = false;
    }
}

}  // namespace game
