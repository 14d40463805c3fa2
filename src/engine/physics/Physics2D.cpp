#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <memory>

#include "engine/core/Time.h"

namespace engine {
namespace {
constexpr float kLongestStep = 0.1f;
std::unique_ptr<b2World> gWorld;
int gBodies = 0;
long gSteppedFrame = -1;
}  // namespace

b2World& Physics2D::World() {
    if (!gWorld) {
        gWorld = std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y));
        // Lets a new world step even in a frame in which an earlier one already did.
        gSteppedFrame = -1;
    }
    return *gWorld;
}

bool Physics2D::Exists() { return gWorld != nullptr; }

void Physics2D::StepFrame() {
    if (!gWorld || gSteppedFrame == Time::frameCount) return;
    gSteppedFrame = Time::frameCount;
    if (Time::deltaTime <= 0) return;
    gWorld->SetGravity(b2Vec2(gravity.x, gravity.y));
    // A frame after a long idle sleep is long: one step of it would throw bodies through
    // each other. Bodies at rest let the loop sleep, so slow motion there shows nowhere.
    gWorld->Step(std::min(Time::deltaTime, kLongestStep), 8, 3);
}

int Physics2D::BodyCount() { return gBodies; }

void Physics2D::BodyAdded() { ++gBodies; }

void Physics2D::BodyRemoved() {
    if (--gBodies <= 0) {
        gBodies = 0;
        gWorld.reset();
    }
}

}  // namespace engine
