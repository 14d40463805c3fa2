#pragma once
// A dynamic 2D body that moves its object: each frame the world is stepped and the body's
// position and angle are written to the object's anchored position and rotation. The
// Box2D body is made at the first frame the component runs (so velocities set right after
// AddComponent apply from the start) and destroyed with the component.
//
// Units: the object's parent space, y down. Angular velocity is in degrees per second,
// clockwise as the transform's rotation.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    float gravityScale = 1;

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    bool HasBody() const { return body_ != nullptr; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void EnsureBody();
    void ReleaseBody();
    b2Body* body_ = nullptr;
    Vec2 velocity_{0, 0};
    float angularVelocity_ = 0;
};

}  // namespace engine
