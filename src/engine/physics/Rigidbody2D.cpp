/*
 * Ties one Box2D body to one transform. Until the body exists, velocities wait in the fields;
 * EnsureBody passes them on, and the getters then read the body. Update steps the world and copies
 * position and angle to the transform, so a position set there by other code is overwritten.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Redraw.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
}

Rigidbody2D::~Rigidbody2D() { ReleaseBody(); }

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() / kDegToRad : angularVelocity_; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::EnsureBody() {
    if (body_) return;
    Transform* t = transform();
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(t->anchoredPosition.x, t->anchoredPosition.y);
    def.angle = t->localRotation * kDegToRad;
    def.linearVelocity.Set(velocity_.x, velocity_.y);
    // Box2D works in radians: 180 degrees per second goes in as about 3.14.
    def.angularVelocity = angularVelocity_ * kDegToRad;
    def.gravityScale = gravityScale;
    body_ = Physics2D::World().CreateBody(&def);
    Physics2D::BodyAdded();
    if (auto* circle = GetComponent<CircleCollider2D>()) {
        b2CircleShape shape;
        shape.m_radius = circle->radius * std::max(t->localScale.x, t->localScale.y);
        shape.m_p.Set(circle->offset.x, circle->offset.y);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 1;
        // Box2D clones the shape, so the local one may go out of scope.
        body_->CreateFixture(&fixture);
    } else {
        // Box2D gives a body without shapes no mass, and gravity acts through the mass: a
        // unit mass lets it fall like any other.
        b2MassData mass;
        mass.mass = 1;
        mass.center.SetZero();
        mass.I = 0.5f;
        body_->SetMassData(&mass);
    }
}

void Rigidbody2D::Update() {
    // The first body to run this frame steps the world; a new body joins from the next step.
    Physics2D::StepFrame();
    // Noted before EnsureBody: a body made now has not been stepped, and its transform already
    // holds its place.
    bool fresh = !body_;
    EnsureBody();
    if (fresh) return;
    // Passed on each frame, so a change to the field takes effect on a living body.
    body_->SetGravityScale(gravityScale);
    const b2Vec2 p = body_->GetPosition();
    Transform* t = transform();
    t->SetAnchoredPosition({p.x, p.y});
    t->SetRotation(body_->GetAngle() / kDegToRad);
    Redraw::Request();
}

void Rigidbody2D::ReleaseBody() {
    // Both OnDestroy and the destructor come here; the second call finds no body.
    if (!body_) return;
    // The body goes before the count drops, because BodyRemoved may delete the world that owns it.
    Physics2D::World().DestroyBody(body_);
    body_ = nullptr;
    Physics2D::BodyRemoved();
}

void Rigidbody2D::OnDestroy() { ReleaseBody(); }

}  // namespace engine
