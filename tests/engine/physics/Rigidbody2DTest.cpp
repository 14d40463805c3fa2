// 2D bodies on Box2D: they fall, spin and leave no world behind.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/World.h"

namespace {

using engine::GameObject;

TEST(Rigidbody2DTest, ABodyIsThrownFallsAndSpinsAndTheWorldLastsOnlyWhileBodiesDo) {
    testsupport::World world;
    world.NewScene();
    EXPECT_FALSE(engine::Physics2D::Exists());
    GameObject* o = GameObject::Create("thrown");
    o->transform()->SetAnchoredPosition({0, 0});
    auto* body = o->AddComponent<engine::Rigidbody2D>();
    body->SetVelocity({2, -5});  // up and to the right (y points down)
    body->SetAngularVelocity(90);
    world.Step(1, 0.05f);
    EXPECT_TRUE(engine::Physics2D::Exists());
    EXPECT_EQ(engine::Physics2D::BodyCount(), 1);

    world.StepSeconds(1.0f, 0.05f);
    // Launched up at 5 units/s against 9.81: after a second it has come back below its start.
    const engine::Vec2 p = o->transform()->anchoredPosition;
    EXPECT_NEAR(p.x, 2.0f, 0.15f);
    EXPECT_NEAR(p.y, -5.0f + 0.5f * 9.81f, 0.4f);
    EXPECT_NEAR(o->transform()->localRotation, 90, 6);

    // Frozen time holds it still.
    engine::Time::timeScale = 0;
    world.StepSeconds(0.5f, 0.05f);
    EXPECT_FLOAT_EQ(o->transform()->anchoredPosition.y, p.y) << "nothing moved";
    engine::Time::timeScale = 1;

    GameObject::Destroy(o);
    world.Step(1, 0.05f);
    EXPECT_EQ(engine::Physics2D::BodyCount(), 0);
    EXPECT_FALSE(engine::Physics2D::Exists());
}

TEST(Rigidbody2DTest, ACircleColliderTakesPointsWithinItsScaledRadius) {
    testsupport::World world;
    world.NewScene();
    GameObject* o = GameObject::Create("copy");
    o->transform()->Place({0.5f, 0.5f}, {0, 0}, {100, 100});
    o->transform()->SetLocalScale(2);
    auto* circle = o->AddComponent<engine::CircleCollider2D>();
    circle->radius = 40;  // 80 on the canvas
    const engine::Vec2 c = circle->CanvasCentre();
    EXPECT_NEAR(c.x, 640, 1e-3f);
    EXPECT_NEAR(c.y, 360, 1e-3f);
    EXPECT_TRUE(circle->OverlapPoint({640 + 79, 360}));
    EXPECT_FALSE(circle->OverlapPoint({640 + 60, 360 + 60})) << "a corner of the square is outside";
    o->SetActive(false);
    EXPECT_FALSE(circle->OverlapPoint(c));
}

}  // namespace
