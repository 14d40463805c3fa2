#pragma once
// The 2D physics world (Box2D). It exists only while some body does: the first body makes
// it, the last one to go takes it down. It is stepped once a frame by scaled game time, so
// a frozen clock freezes every body too.
//
// Units are those of the bodies' parent space, with y pointing down as on the canvas:
// the default gravity (0, 9.81) pulls towards the bottom of the screen.
#include "engine/core/Math.h"

class b2World;

namespace engine {

class Physics2D {
public:
    static inline Vec2 gravity{0, 9.81f};

    // The world, made on first use.
    static b2World& World();
    static bool Exists();
    // Steps the world by this frame's scaled time, once per frame however often called.
    static void StepFrame();
    static int BodyCount();

private:
    friend class Rigidbody2D;
    static void BodyAdded();
    static void BodyRemoved();
};

}  // namespace engine
