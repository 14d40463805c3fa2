/*
 * Fades a canvas group in: OnEnable restarts the clock at alpha 0, and Update raises alpha along a
 * cubic ease until t reaches 1.
 */
#include "engine/fx/Tween.h"

#include <algorithm>

#include "engine/core/Redraw.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void FadeInOnEnable::Awake() { Group(); }

CanvasGroup* FadeInOnEnable::Group() {
    // Looked up, or added, again whenever the reference is empty.
    if (!group_) {
        CanvasGroup* g = GetComponent<CanvasGroup>();
        group_ = g ? g : gameObject()->AddComponent<CanvasGroup>();
    }
    return group_.Get();
}

void FadeInOnEnable::OnEnable() {
    fading_ = true;
    elapsed_ = 0;
    // The frame that shows the layer draws it transparent; the fade runs from the next one.
    startFrame_ = Time::frameCount;
    Group()->SetAlpha(0);
    Redraw::Request();
}

void FadeInOnEnable::Update() {
    if (!fading_) return;
    if (Time::frameCount != startFrame_) elapsed_ += Time::deltaTime;
    // A duration of zero or less goes straight to full opacity.
    const float t = duration > 0 ? std::min(1.0f, elapsed_ / duration) : 1.0f;
    Group()->SetAlpha(ease::OutCubic(t));
    if (t >= 1) fading_ = false;
    if (Time::deltaTime > 0) Redraw::Request();
}

}  // namespace engine
