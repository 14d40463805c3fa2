// A screen's frame at every window shape: it covers the safe area, holds at least the
// reference of its shape in its own units, tells the screen when the shape changes, and
// keeps a right-to-left layout's mirror image. A backdrop inside it still reaches the
// window's edges, and taps find what is drawn inside it.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ShapingBudget.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FillsWindow.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenFrame.h"
#include "engine/ui/Text.h"
#include "support/World.h"

namespace engine {
namespace {

void ExpectRectNear(const Rect& a, const Rect& b) {
    EXPECT_NEAR(a.x, b.x, 0.01f);
    EXPECT_NEAR(a.y, b.y, 0.01f);
    EXPECT_NEAR(a.width, b.width, 0.01f);
    EXPECT_NEAR(a.height, b.height, 0.01f);
}

class ScreenFrameTest : public ::testing::Test {
protected:
    void TearDown() override {
        world_.NewScene("Empty");
        Transform::SetCanvasSize({1280, 720});
        Transform::SetSafeInsets(0, 0, 0, 0);
        Transform::SetMirrored(false);
    }
    // A canvas object with a frame that counts its arrangements and holds a 100 x 50 box
    // at (10, 20) from its top-left corner.
    ScreenFrame* BuildFramedScreen(int* arrangements) {
        world_.NewScene("Framed", [](Scene&) {});
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->transform()->Stretch();
        auto* frame = canvas->AddComponent<ScreenFrame>();
        GameObject::Create("box", canvas)->transform()->Place({0, 0}, {10, 20}, {100, 50});
        frame->onArrange = [arrangements](const ScreenFrame&) { ++*arrangements; };
        frame->Arrange();
        return frame;
    }
    testsupport::World world_;
};

TEST_F(ScreenFrameTest, CoversTheSafeAreaAtTheReferenceOfItsShape) {
    struct Case {
        const char* name;
        Vec2 canvas;
        float insets[4];  // pixels, at one pixel per unit here
        bool portrait;
        float scale;
    };
    const Case cases[] = {
        {"16:9", {1280, 720}, {0, 0, 0, 0}, false, 1},
        {"21:9", {1680, 720}, {0, 0, 0, 0}, false, 1},
        {"4:3", {1280, 960}, {0, 0, 0, 0}, false, 1},
        {"a landscape phone's notch", {1560, 720}, {88, 0, 88, 42}, false, (720 - 42) / 720.0f},
        {"portrait 9:16", {1280, 2275.56f}, {0, 0, 0, 0}, true, 1280 / 450.0f},
        {"portrait 3:4", {1280, 1706.67f}, {0, 0, 0, 0}, true, 1706.67f / 800},
        {"a portrait phone's notch", {1280, 2773}, {0, 130, 0, 96}, true, 1280 / 450.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform::SetCanvasSize(c.canvas);
        Transform::SetSafeInsets(c.insets[0], c.insets[1], c.insets[2], c.insets[3]);
        int arrangements = 0;
        ScreenFrame* frame = BuildFramedScreen(&arrangements);
        const Rect safe = Transform::SafeArea();
        EXPECT_NEAR(safe.y, c.insets[1], 0.01f);
        EXPECT_NEAR(safe.height, c.canvas.y - c.insets[1] - c.insets[3], 0.01f);
        EXPECT_EQ(frame->portrait(), c.portrait);
        EXPECT_NEAR(frame->scale(), c.scale, 0.01f);
        ExpectRectNear(frame->transform()->WorldRect(), safe);
        const Vec2 reference = c.portrait ? ScreenFrame::kPortraitReference : ScreenFrame::kLandscapeReference;
        EXPECT_GE(frame->size().x, reference.x - 0.01f);
        EXPECT_GE(frame->size().y, reference.y - 0.01f);
        // The box is placed in the frame's units, scaled to canvas units.
        const float s = frame->scale();
        ExpectRectNear(world_.scene().FindByPath("Canvas/box")->transform()->WorldRect(),
                       Rect{safe.x + 10 * s, safe.y + 20 * s, 100 * s, 50 * s});
    }
}

TEST_F(ScreenFrameTest, ArrangesOnlyWhenItsShapeOrSizeChanges) {
    int arrangements = 0;
    ScreenFrame* frame = BuildFramedScreen(&arrangements);
    EXPECT_EQ(arrangements, 1);
    world_.Step(3);
    EXPECT_EQ(arrangements, 1);
    Transform::SetCanvasSize({1280, 2275.56f});  // the window turned
    world_.Step(1);
    EXPECT_EQ(arrangements, 2);
    EXPECT_TRUE(frame->portrait());
    Transform::SetSafeInsets(0, 100, 0, 0);  // a notch: the height now limits the frame
    world_.Step(1);
    EXPECT_EQ(arrangements, 3);
    EXPECT_NEAR(frame->size().y, 800, 0.01f);
    EXPECT_GT(frame->size().x, 450);
}

TEST_F(ScreenFrameTest, MirrorsInARightToLeftLayoutAndStaysOverAnUnevenSafeArea) {
    Transform::SetCanvasSize({1560, 720});
    Transform::SetSafeInsets(120, 0, 0, 0);  // a notch on the left only
    Transform::SetMirrored(true);
    int arrangements = 0;
    ScreenFrame* frame = BuildFramedScreen(&arrangements);
    ExpectRectNear(frame->transform()->WorldRect(), Transform::SafeArea());
    // The box mirrors inside the frame: 10 units from its right edge.
    const Rect box = world_.scene().FindByPath("Canvas/box")->transform()->WorldRect();
    EXPECT_NEAR(box.xMax(), 1560 - 10, 0.01f);
}

TEST_F(ScreenFrameTest, ABackdropInsideReachesTheWindowsEdges) {
    Transform::SetCanvasSize({1280, 2275.56f});
    Transform::SetSafeInsets(0, 120, 0, 80);
    int arrangements = 0;
    ScreenFrame* frame = BuildFramedScreen(&arrangements);
    GameObject* backdrop = GameObject::Create("backdrop", frame->gameObject());
    backdrop->transform()->Stretch();
    backdrop->AddComponent<FillsWindow>();
    world_.Step(1);
    ExpectRectNear(backdrop->transform()->WorldRect(), Transform::CanvasRect());
}

TEST_F(ScreenFrameTest, ATapFindsAButtonWhereTheScaledFrameDrawsIt) {
    Transform::SetCanvasSize({1280, 2275.56f});
    int arrangements = 0;
    ScreenFrame* frame = BuildFramedScreen(&arrangements);
    GameObject* o = GameObject::Create("button", frame->gameObject());
    o->transform()->Place({0, 0}, {200, 300}, {100, 60});
    o->AddComponent<Image>();
    int presses = 0;
    o->AddComponent<Button>()->AddListener([&presses] { ++presses; });
    world_.Step(1);
    const float s = frame->scale();
    world_.TapAt({(200 + 50) * s, (300 + 30) * s});
    world_.Step(1);
    EXPECT_EQ(presses, 1);
    // Where it would stand unscaled is empty canvas.
    world_.TapAt({250, 330});
    world_.Step(1);
    EXPECT_EQ(presses, 1);
}

TEST_F(ScreenFrameTest, CornersGrowWithTheFrameSoAScaledScreenLooksAsItDoesAtOne) {
    world_.EnableRendering();
    world_.NewScene("Corners", [](Scene&) {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->transform()->Stretch();
        GameObject* scaled = GameObject::Create("scaled", canvas);
        scaled->transform()->Place({0, 0}, {0, 0}, {640, 360});
        scaled->transform()->SetLocalScale(2);
        for (GameObject* parent : {canvas, scaled}) {
            GameObject* card = GameObject::Create("card", parent);
            card->transform()->Place({0, 0}, {parent == canvas ? 700.0f : 100.0f, 100}, {200, 100});
            auto* face = card->AddComponent<Image>();
            face->SetColor(Color::Hex(0x000000));
            face->cornerRadius = 16;
        }
    });
    world_.Step(1);
    auto dark = [&](int x, int y) {
        const auto* row = static_cast<const uint8_t*>(world_.surface()->pixels) + y * world_.surface()->pitch;
        return (reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF) < 0x404040;
    };
    // Six pixels in from a corner: inside a 16 unit corner, outside one of 32.
    EXPECT_TRUE(dark(700 + 6, 100 + 6));
    EXPECT_FALSE(dark(200 + 6, 200 + 6));
    // The scaled card is filled where both are.
    EXPECT_TRUE(dark(200 + 100, 200 + 100));
}

TEST_F(ScreenFrameTest, TextIsSetAtTheScaleOfALayoutButNotOfAMotion) {
    world_.EnableRendering();
    Text* texts[2] = {nullptr, nullptr};
    world_.NewScene("Texts", [&texts](Scene&) {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->transform()->Stretch();
        for (int i = 0; i < 2; ++i) {
            GameObject* scaled = GameObject::Create(i == 0 ? "frame" : "pulse", canvas);
            scaled->transform()->Place({0, 0}, {0, 300.0f * i}, {600, 200});
            scaled->transform()->SetLocalScale(2);
            scaled->transform()->layoutScale = i == 0;
            GameObject* label = GameObject::Create("label", scaled);
            label->transform()->Place({0, 0}, {0, 0}, {300, 60});
            texts[i] = label->AddComponent<Text>();
            texts[i]->fontSize = 20;
            texts[i]->SetText("Play");
        }
    });
    ShapingBudget::RequireCompleteFrame();
    world_.Step(1);
    EXPECT_EQ(texts[0]->LastPixelSize(), 40);
    EXPECT_EQ(texts[1]->LastPixelSize(), 20);
}

}  // namespace
}  // namespace engine
