#pragma once
// Small motions in scaled game time (a help layer at time scale 0 stops them), and the
// easing curves the animator shares with them.
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup;

namespace ease {
inline float OutCubic(float t) {
    const float u = 1 - t;
    return 1 - u * u * u;
}
}  // namespace ease

// Fades its object's canvas group from 0 to 1 each time the object becomes active, so a
// layer (the loading layer) fades in rather than pops. Adds the group if the object has none.
class FadeInOnEnable : public Component {
public:
    float duration = 0.2f;
    bool IsFading() const { return fading_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    CanvasGroup* Group();
    Ref<CanvasGroup> group_;
    float elapsed_ = 0;
    long startFrame_ = -1;
    bool fading_ = false;
};

}  // namespace engine
