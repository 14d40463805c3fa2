/*
 * Animates the spent heart from a single timer: Play rewinds it and shows the object, Update
 * advances it and hides the object at the end.
 */
#include "game/modes/HeartLoss.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void HeartLoss::Awake() {
    // Play calls this too, so a repeated call must keep the group already found.
    if (group_) return;
    group_ = gameObject()->GetComponent<engine::CanvasGroup>();
    if (!group_) group_ = gameObject()->AddComponent<engine::CanvasGroup>();
    group_->blocksRaycasts = false;
}

void HeartLoss::Play() {
    Awake();
    elapsed_ = 0;
    gameObject()->SetActive(true);
    transform()->SetLocalScale(1.0f);
    transform()->SetRotation(0);
    group_->SetAlpha(1);
}

void HeartLoss::Update() {
    if (elapsed_ >= kDuration) return;
    elapsed_ += engine::Time::deltaTime;
    const float t = std::min(1.0f, elapsed_ / kDuration);
    // Ease out: quick at first, settling at the end.
    const float eased = 1 - (1 - t) * (1 - t);
    transform()->SetLocalScale(1.0f + 0.6f * eased);
    // At 0.2 s t is 0.5 and eased 0.75: scale 1.45, rotation -18.75, alpha 0.25.
    transform()->SetRotation(-25.0f * eased);
    group_->SetAlpha(1 - eased);
    if (t >= 1) gameObject()->SetActive(false);
}

}  // namespace game
