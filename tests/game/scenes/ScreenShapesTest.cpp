// Every screen at every window shape the game supports (4:3, 16:10, 16:9, 21:9, a portrait
// phone): laid out by its anchors on a canvas as large as the window, nothing that is shown
// falls outside the window. (The difficulty tabs reach past the left edge on purpose.)
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/Device.h"
#include "engine/ui/Graphic.h"
#include "game/core/UiKit.h"
#include "game/results/ResultsLayer.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/PracticeScene.h"
#include "game/shell/ParentalScreen.h"
#include "services/ads/AdsSdk.h"
#include "support/World.h"
#include "game/support/GameContract.h"
#include "game/support/GameTest.h"

namespace {

using engine::GameObject;

// Climbs from the object to the root and compares the start of each name, so whatever lies inside
// a difficulty tab, such as its label, is excused along with the tab.
bool DeliberatelyCut(const GameObject* o) {
    for (; o; o = o->parent()) {
        if (o->name().rfind("btnDiff", 0) == 0) return true;
    }
    return false;
}

// Leaves out the root, which has no parent: a title in winLayer under Canvas comes out as
// "Canvas/winLayer/title".
std::string PathOf(const GameObject* o) {
    std::string path = o->name();
    for (const GameObject* p = o->parent(); p && p->parent(); p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// Shown objects with something to draw whose rectangle leaves the canvas.
void CollectOutside(GameObject* node, const engine::Rect& canvas, std::vector<std::string>& out) {
    // Ends the whole branch, as nothing below an inactive object is shown.
    if (!node->activeInHierarchy()) return;
    bool draws = false;
    for (auto& c : node->components()) {
        if (auto* g = dynamic_cast<engine::Graphic*>(c.get()); g && g->enabled()) draws = true;
    }
    // An object that draws nothing itself is not measured, but its children still are. The root
    // has no parent and is passed over.
    if (draws && node->parent() && !DeliberatelyCut(node)) {
        const engine::Rect r = node->transform()->WorldRect();
        constexpr float kSlack = 0.5f;
        // An empty rectangle shows nothing wherever it lies. The canvas is taken to start at 0, 0,
        // so only its width and height are used, with half a unit of slack for rounding.
        if (r.width > 0 && r.height > 0 &&
            (r.x < -kSlack || r.y < -kSlack || r.xMax() > canvas.width + kSlack || r.yMax() > canvas.height + kSlack)) {
            out.push_back(PathOf(node));
        }
    }
    // Goes on below an object that is already outside, so one stray panel can add several entries.
    for (auto& child : node->children()) CollectOutside(child.get(), canvas, out);
}

class ScreenShapesTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Device::SetHeadless(true);
        services::AdsSdk::Configure({});
        for (const char* name : {"TestGame", "SurvivalGame", "MainMenu", "ParentalScreen", "PracticeGame"}) {
            engine::SceneManager::RegisterScene(name, [](engine::Scene&) {});
        }
    }
    void TearDown() override {
        world_.NewScene("Empty");
        engine::Transform::SetCanvasSize({1280, 720});
        services::AdsSdk::Configure({});
        engine::Device::SetHeadless(false);
        GameTest::TearDown();
    }
    testsupport::World world_;
};

// Goes through every pair of shape and screen, building each screen anew after the canvas size is
// set, and collects the paths of the shown objects that leave it.
TEST_F(ScreenShapesTest, NothingShownFallsOutsideTheWindowAtAnyShape) {
    struct Shape {
        const char* name;
        engine::Vec2 canvas;  // the window's size over the canvas scale
    };
    const Shape shapes[] = {{"4:3", {1280, 960}},    {"16:10", {1280, 800}},        {"16:9", {1280, 720}},
                            {"21:9", {1680, 720}},   {"portrait 9:16", {1280, 2275.6f}}};
    struct Screen {
        const char* name;
        std::function<void(engine::Scene&)> build;
    };
    const std::vector<Screen> screens = {
        {"the menu", game::BuildMainMenuScene},
        {"the parents' area", game::BuildParentalScreenScene},
        {"the practice menu", game::BuildPracticeScene},
        {"the results", [](engine::Scene&) { game::BuildResultsLayer(game::ui::Fill(nullptr, "Canvas")); }},
    };
    gametest::RegisterTheGames();  // the practice menu shows a card for each
    for (const Shape& shape : shapes) {
        engine::Transform::SetCanvasSize(shape.canvas);
        for (const Screen& screen : screens) {
            world_.NewScene(screen.name, screen.build);
            // Two frames, so that what the screens place while they run is in position before it
            // is measured.
            world_.Step(2, 0.05f);
            std::vector<std::string> outside;
            CollectOutside(world_.scene().root(), engine::Transform::CanvasRect(), outside);
            // The message is put together only when the expectation fails, and then the list has
            // at least one entry, so front() is not called on an empty one.
            EXPECT_TRUE(outside.empty()) << screen.name << " at " << shape.name << ": " << outside.size()
                                         << " objects leave the window, first " << outside.front();
        }
    }
}

}  // namespace
