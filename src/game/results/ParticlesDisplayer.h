#pragma once
// Owns the on-screen element that shows the overlay particles, and can move it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace game {

class ParticlesDisplayer : public engine::Component {
public:
    engine::Transform* imageTransform = nullptr;  // set up with the scene

    // Puts the element's pivot at a canvas point.
    void MoveToPosition(engine::Vec2 position);
    // The element keeps wherever it is.
    void ResetPosition() {}
};

}  // namespace game
