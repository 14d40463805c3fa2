// Layout on a canvas as large as the window, and its mirror image in a right-to-left
// language.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/World.h"

namespace engine {
namespace {

class TransformTest : public ::testing::Test {
protected:
    // Canvas size and mirroring are static state of Transform and would carry over into later
    // tests, so both are put back here.
    void TearDown() override {
        Transform::SetCanvasSize({1280, 720});
        Transform::SetMirrored(false);
    }
    testsupport::World world_;
};

TEST_F(TransformTest, AnchorsFollowTheCanvasEdgesOfAnyWindowShape) {
    // The shapes are 16:9, 4:3, one wider than both, and one taller than it is wide.
    for (Vec2 canvas : {Vec2{1280, 720}, Vec2{1280, 960}, Vec2{1706.67f, 720}, Vec2{1280, 2275.5f}}) {
        SCOPED_TRACE(std::to_string(canvas.x) + " x " + std::to_string(canvas.y));
        Transform::SetCanvasSize(canvas);
        world_.NewScene("Shapes", [](Scene&) {
            GameObject* root = GameObject::Create("Canvas");
            root->transform()->Stretch();
            GameObject::Create("cover", root)->transform()->Stretch();
            // Anchor (1, 0) is the top right corner. The offset is measured to the same corner of
            // the object, so its right edge lies 56 inside the canvas: on a width of 1280 its left
            // edge is at 1280 - 56 - 64 = 1160.
            GameObject::Create("corner", root)->transform()->Place({1, 0}, {-56, 56}, {64, 64});
            // A centred anchor puts the object's own centre there: on 1280 x 720 the rectangle
            // starts at (640 - 200, 360 - 40) = (440, 320).
            GameObject::Create("middle", root)->transform()->Place({0.5f, 0.5f}, {0, 0}, {400, 80});
        });
        Scene& scene = world_.scene();
        EXPECT_EQ(scene.FindByPath("Canvas/cover")->transform()->WorldRect(), (Rect{0, 0, canvas.x, canvas.y}));
        EXPECT_EQ(scene.FindByPath("Canvas/corner")->transform()->WorldRect(), (Rect{canvas.x - 56 - 64, 56, 64, 64}));
        EXPECT_EQ(scene.FindByPath("Canvas/middle")->transform()->WorldRect(),
                  (Rect{canvas.x / 2 - 200, canvas.y / 2 - 40, 400, 80}));
    }
}

TEST_F(TransformTest, RightToLeftMirrorsHorizontalPlacementExceptBelowAnObjectThatKeepsItsOrder) {
    world_.NewScene("Mirror", [](Scene&) {
        GameObject* root = GameObject::Create("Canvas");
        root->transform()->Stretch();
        GameObject* left = GameObject::Create("left", root);
        left->transform()->Place({0, 0.5f}, {40, 10}, {200, 50});
        GameObject* stretched = GameObject::Create("stretched", root);
        // The side margins differ, so that mirroring has a visible effect on a stretched object
        // too.
        stretched->transform()->Stretch(100, 0, 20, 0);
        GameObject* sum = GameObject::Create("sum", root);
        sum->transform()->Place({0, 0}, {100, 100}, {300, 100});
        // The flag governs the layout below this object. The object itself is still mirrored
        // within its parent.
        sum->transform()->keepLeftToRight = true;
        GameObject::Create("first", sum)->transform()->Place({0, 0.5f}, {0, 0}, {100, 100});
    });
    Scene& scene = world_.scene();
    auto rect = [&](const char* path) { return scene.FindByPath(path)->transform()->WorldRect(); };
    // These must be taken before mirroring is switched on, as they are the reference for the
    // reflected positions.
    const Rect left = rect("Canvas/left"), stretched = rect("Canvas/stretched"), sum = rect("Canvas/sum"),
               first = rect("Canvas/sum/first");

    Transform::SetMirrored(true);
    // Reflected about the canvas's vertical centre line, sizes and heights unchanged.
    auto reflected = [](const Rect& r) { return Rect{1280 - r.x - r.width, r.y, r.width, r.height}; };
    // WorldRect follows the switch at once, without a new scene or a frame step. This object spans
    // x 40 to 240 and moves to 1280 - 40 - 200 = 1040.
    EXPECT_EQ(rect("Canvas/left"), reflected(left));
    EXPECT_EQ(rect("Canvas/stretched"), reflected(stretched));
    EXPECT_EQ(rect("Canvas/sum"), reflected(sum));
    // Inside the sum, the first term stays at its left end.
    const Rect mirroredSum = rect("Canvas/sum");
    // The sum moves from x = 100 to 1280 - 100 - 300 = 880, and its first term goes with it to
    // 880. Mirrored inside the sum as well, the term would be at 880 + 200 = 1080.
    EXPECT_EQ(rect("Canvas/sum/first"), (Rect{mirroredSum.x + (first.x - sum.x), first.y, first.width, first.height}));

    // Moving to a point puts the object there in the mirrored layout too.
    Transform* t = scene.FindByPath("Canvas/left")->transform();
    // The point is given in canvas coordinates as seen on screen, so setting it has to undo the
    // mirroring that reading it back applies. The comparison allows for float rounding.
    t->SetWorldPosition({900, 300});
    EXPECT_NEAR(t->WorldPosition().x, 900, 1e-3);
    EXPECT_NEAR(t->WorldPosition().y, 300, 1e-3);
}

}  // namespace
}  // namespace engine
