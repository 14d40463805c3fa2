// The chrome the board fit keeps clear of is the chrome the mode scenes draw: their back,
// help and heart buttons sit where the chrome's rectangles say, at every window shape.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Transform.h"
#include "game/core/BoardFit.h"
#include "game/core/GameChrome.h"
#include "game/core/GameHelper.h"
#include "game/scenes/IqTestScene.h"
#include "game/scenes/PracticeScene.h"
#include "game/scenes/SurvivalScene.h"
#include "game/support/FakeMiniGame.h"
#include "game/support/GameTest.h"
#include "support/World.h"

namespace {

using engine::Rect;
using engine::Vec2;

// Within a hundredth of a unit: a frame's scale leaves float rounding in a placed rectangle.
bool Near(const Rect& a, const Rect& b) {
    // All four numbers must agree: 100.004 matches 100, 100.02 does not. A NaN on either side
    // fails every comparison, so it never counts as near.
    return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f && std::fabs(a.width - b.width) < 0.01f &&
           std::fabs(a.height - b.height) < 0.01f;
}

std::string Show(const Rect& r) {
    // Appended piece by piece: GCC 12 at -O3 warns falsely on a literal plus a string.
    std::string out("(");
    // std::to_string writes six decimals, enough to show a miss just over the hundredth that Near
    // allows.
    out.append(std::to_string(r.x)).append(", ").append(std::to_string(r.y)).append(", ");
    out.append(std::to_string(r.width)).append(" x ").append(std::to_string(r.height)).append(")");
    return out;
}

class GameChromeTest : public gametest::GameTest {
protected:
    void TearDown() override {
        // The mode scene is replaced before the canvas changes and before the base cleans up, so
        // none of its objects is left to meet either.
        world.NewScene("Empty");
        // The canvas size is shared between tests; without this the last shape, the portrait one,
        // would stay in force for whichever test runs next.
        engine::Transform::SetCanvasSize({1280, 720});
        GameTest::TearDown();
    }
    testsupport::World world;
};

TEST_F(GameChromeTest, TheModeScenesDrawTheirButtonsWhereTheChromeIs) {
    for (int k : {0, 5}) gametest::RegisterFakeGame(k, 30);
    game::GameHelper::showHelp = 0;
    struct Scene {
        const char* name;
        std::function<void(engine::Scene&)> build;
        const char* rightCorner;  // what stands in the top-right corner
    };
    // The heart of the survival scene stands in the same corner as the help button and is held to
    // the same rectangle. Practice has null there, so only its back button is checked.
    const Scene scenes[] = {{"TestGame", game::BuildIqTestScene, "Canvas/topBar/btnHelp"},
                            {"SurvivalGame", game::BuildSurvivalScene, "Canvas/topBar/heart"},
                            {"PracticeGame", game::BuildPracticeScene, nullptr}};
    for (Vec2 canvas : {Vec2{1280, 720}, Vec2{1280, 960}, Vec2{1680, 720}, Vec2{1280, 2275.6f}}) {
        // Set before the scene is built, so that the layout is made for this shape from the start.
        engine::Transform::SetCanvasSize(canvas);
        for (const Scene& scene : scenes) {
            world.NewScene(scene.name, scene.build);
            // Two frames pass before anything is measured, so the rectangles are those of a
            // running scene and not of one just built.
            world.Step(2, 0.05f);
            engine::GameObject* back = world.scene().root()->transform()->Find("Canvas/topBar/btnExit");
            // The pointer is used on the next line, so a missing button has to end the test here.
            ASSERT_NE(back, nullptr) << scene.name;
            EXPECT_TRUE(Near(back->transform()->WorldRect(), game::chrome::BackButton(canvas)))
                << scene.name << ": back at " << Show(back->transform()->WorldRect());
            if (!scene.rightCorner) continue;
            engine::GameObject* right = world.scene().root()->transform()->Find(scene.rightCorner);
            ASSERT_NE(right, nullptr) << scene.name;
            EXPECT_TRUE(Near(right->transform()->WorldRect(), game::chrome::HelpButton(canvas)))
                << scene.name << ": " << scene.rightCorner << " at " << Show(right->transform()->WorldRect());
        }
    }
}

TEST(BoardPlacementTest, MovesAndScalesABoardOnlyAsMuchAsTheChromeAsks) {
    const Vec2 canvas{1280, 720};
    struct Case {
        const char* name;
        // The bounds of what can be pressed, in canvas units with y growing downwards.
        Rect parts;
        float scale;
        Vec2 shift;
    };
    // In the third case the right edge moves from 1200 to 1152. In the fourth the height shrinks
    // from 720 to 614, which puts the top at 360 - 307 = 53, and the shift of 29 brings it to 82
    // and the bottom to 696.
    const Case cases[] = {
        {"clear of the chrome: left alone", {200, 140, 880, 500}, 1, {0, 0}},
        {"between the buttons, under the bar: left alone", {200, 90, 880, 500}, 1, {0, 0}},
        {"under the help button, narrow enough to go between the buttons: moved in", {600, 95, 600, 590}, 1, {-48, 0}},
        {"too tall for either area: scaled about the centre, then moved under the bar", {100, 0, 1080, 720}, 614.0f / 720, {0, 29}},
        {"nothing to press: left alone", {0, 0, 0, 0}, 1, {0, 0}},
    };
    for (const Case& c : cases) {
        const game::BoardPlacement p = game::PlaceBoard(c.parts, canvas);
        EXPECT_NEAR(p.scale, c.scale, 1e-3f) << c.name;
        EXPECT_NEAR(p.shift.x, c.shift.x, 0.05f) << c.name;
        EXPECT_NEAR(p.shift.y, c.shift.y, 0.05f) << c.name;
        // Without a width there is no rectangle to hold against the chrome.
        if (c.parts.width <= 0) continue;
        // Whatever was asked, the placed parts miss every piece of the chrome.
        const Vec2 centre{canvas.x / 2, canvas.y / 2};
        // Repeats the order PlaceBoard's result is meant for: scale about the canvas centre, then
        // shift. For the third case x = 640 + (600 - 640) * 1 - 48 = 552.
        const Rect placed{centre.x + (c.parts.x - centre.x) * p.scale + p.shift.x,
                          centre.y + (c.parts.y - centre.y) * p.scale + p.shift.y, c.parts.width * p.scale,
                          c.parts.height * p.scale};
        for (const Rect& chrome : game::chrome::All(canvas)) {
            const Rect overlap = placed.Intersect(chrome);
            // One side without extent is enough for no overlap, so a board may touch the chrome's
            // edge.
            EXPECT_TRUE(overlap.width <= 0 || overlap.height <= 0) << c.name << ": " << Show(placed) << " meets " << Show(chrome);
        }
    }
}

}  // namespace
