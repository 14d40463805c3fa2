// The mascot in the modes, on the real IQ test scene: never over a board or anything that
// takes a press, at every window shape, while the board comes up and as it is played;
// beside the help card and pointing at it; reacting to answers; away when switched off.
#include "game/modes/ModeMascot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "content/mascot/MascotPictures.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/core/GameCatalogue.h"
#include "game/core/GameHelper.h"
#include "game/core/Mascot.h"
#include "game/core/MiniGame.h"
#include "game/modes/IqTestMode.h"
#include "game/scenes/IqTestScene.h"
#include "game/support/GameContract.h"
#include "game/support/GameTest.h"
#include "support/World.h"

namespace {

using engine::GameObject;
using engine::Rect;
using game::GameHelper;
using game::Mascot;

constexpr float kDt = 0.05f;

struct Shape {
    const char* name;
    engine::Vec2 canvas;  // the window's size over the canvas scale
};
const Shape kShapes[] = {{"4:3", {1280, 960}},   {"16:10", {1280, 800}}, {"16:9", {1280, 720}},
                         {"21:9", {1680, 720}},  {"portrait 720x1280", {1280, 1280 * 1280 / 720.0f}}};

std::string PathOf(const GameObject* o) {
    std::string path = o->name();
    for (const GameObject* p = o->parent(); p && p->parent(); p = p->parent()) path = p->name() + "/" + path;
    return path;
}

bool Overlap(const Rect& a, const Rect& b) { return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax(); }

bool Under(const GameObject* o, const GameObject* ancestor) {
    for (; o; o = o->parent()) {
        if (o == ancestor) return true;
    }
    return false;
}

class ModeMascotTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        content::RegisterMascotProvider();
        gametest::RegisterTheGames();
    }
    void TearDown() override {
        world.NewScene("Empty");
        engine::Transform::SetCanvasSize({1280, 720});
        engine::Transform::SetMirrored(false);
        GameTest::TearDown();
    }

    // An IQ test of game k alone, stepped until its board takes input.
    bool OpenGame(int k) {
        game::IqTestMode::onlyGame = k;
        world.NewScene("TestGame", game::BuildIqTestScene);
        test = world.scene().FindObjectOfType<game::IqTestMode>();
        mascotHost = world.scene().FindObjectOfType<game::ModeMascot>();
        if (!test || !mascotHost) return false;
        const bool up = world.StepUntil(
            [&] {
                // The word search makes its board on a worker.
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                mini = test->gameZone->GetComponentInChildren<game::MiniGame>();
                return !test->loadingLayer->activeSelf() && mini && mini->AcceptsInput();
            },
            12, kDt);
        world.Step(2, kDt);
        return up;
    }
    GameObject* MascotObject() { return mascotHost->mascot->gameObject(); }

    // What the mascot's box overlaps: anything shown on the board or in the top bar (but a
    // backdrop over the whole screen) and anything anywhere that takes a press (but the
    // game's cover between boards).
    std::vector<std::string> Overlaps() {
        std::vector<std::string> found;
        GameObject* m = MascotObject();
        if (!m->activeInHierarchy()) return found;
        const Rect box = m->transform()->WorldRect();
        const Rect canvas = engine::Transform::CanvasRect();
        if (box.x < canvas.x || box.y < canvas.y || box.xMax() > canvas.xMax() || box.yMax() > canvas.yMax()) {
            found.push_back("the window's edge");
        }
        GameObject* topBar = world.scene().root()->Find("Canvas/topBar");
        Walk(world.scene().root(), [&](GameObject* o, engine::Graphic* g) {
            // The cover a game shows between its boards is no part of one.
            if (Under(o, m) || (mini && mini->loadingLayer && Under(o, mini->loadingLayer))) return;
            const bool board = Under(o, test->gameZone) || Under(o, topBar);
            if (!g->raycastTarget && !board) return;
            Rect r = o->transform()->WorldRect();
            if (!g->raycastTarget && r.width >= 0.9f * canvas.width && r.height >= 0.9f * canvas.height) return;
            if (std::fmod(o->transform()->localRotation, 360.0f) != 0) {
                const float grow = 0.5f * (std::hypot(r.width, r.height) - std::min(r.width, r.height));
                r = {r.x - grow, r.y - grow, r.width + 2 * grow, r.height + 2 * grow};
            }
            if (r.width > 0 && r.height > 0 && Overlap(box, r)) found.push_back(PathOf(o));
        });
        return found;
    }
    template <class F>
    static void Walk(GameObject* node, F&& visit) {
        if (!node->activeInHierarchy()) return;
        for (auto& c : node->components()) {
            if (auto* g = dynamic_cast<engine::Graphic*>(c.get()); g && g->enabled()) visit(node, g);
        }
        for (auto& child : node->children()) Walk(child.get(), visit);
    }
    // Taps the game's next right move (a drag is left out: the word search is checked at
    // its board).
    void PlayARightMove() {
        if (!mini || !mini->AcceptsInput()) return;
        const auto moves = mini->AutoplayMoves(true);
        if (moves.empty() || moves[0].dragTo) return;
        world.Tap(moves[0].target);
    }

    testsupport::World world;
    game::IqTestMode* test = nullptr;
    game::ModeMascot* mascotHost = nullptr;
    game::MiniGame* mini = nullptr;
};

TEST_F(ModeMascotTest, NeverOverABoardOrAnythingPressableAtAnyShape) {
    GameHelper::showHelp = 0;
    const std::vector<int> games = game::GameCatalogue::Available();
    for (bool mirrored : {false, true}) {
        engine::Transform::SetMirrored(mirrored);
        for (const Shape& shape : kShapes) {
            // Right to left, the mirrored layout at the common shapes is enough.
            if (mirrored && shape.canvas.x != 1280) continue;
            engine::Transform::SetCanvasSize(shape.canvas);
            int shown = 0;
            for (int k : games) {
                const std::string where = std::string(shape.name) + (mirrored ? " mirrored" : "") + ", " +
                                          game::GameCatalogue::Info(k)->controller;
                SCOPED_TRACE(where);
                ASSERT_TRUE(OpenGame(k));
                bool everShown = false;
                for (int moment = 0; moment < 3; ++moment) {
                    everShown = everShown || MascotObject()->activeInHierarchy();
                    const std::vector<std::string> overlaps = Overlaps();
                    EXPECT_TRUE(overlaps.empty()) << "at moment " << moment << " the mascot lies over " << overlaps.size()
                                                  << " parts, first " << (overlaps.empty() ? "" : overlaps.front());
                    PlayARightMove();
                    world.StepSeconds(0.3f, kDt);
                }
                shown += everShown;
            }
            // It stays away where a board leaves no margin, but not everywhere: the wide
            // and tall shapes leave room beside nearly every board.
            const bool roomy = shape.canvas.x > 1300 || shape.canvas.y > 1000;
            EXPECT_GE(shown, roomy ? static_cast<int>(games.size()) - 3 : 5) << shape.name << (mirrored ? " mirrored" : "");
        }
    }
}

TEST_F(ModeMascotTest, BesideTheHelpCardItPointsAtTheCardClearOfItAndOfTheButtons) {
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored);
        engine::Transform::SetMirrored(mirrored);
        game::IqTestMode::onlyGame = 5;
        world.NewScene("TestGame", game::BuildIqTestScene);
        test = world.scene().FindObjectOfType<game::IqTestMode>();
        mascotHost = world.scene().FindObjectOfType<game::ModeMascot>();
        ASSERT_TRUE(world.StepUntil([&] { return test->helpLayer->activeSelf(); }, 5, kDt));
        world.Step(2, kDt);
        ASSERT_EQ(mascotHost->spot(), game::ModeMascot::Spot::BesideHelp);
        Mascot* mascot = mascotHost->mascot;
        ASSERT_TRUE(mascot->gameObject()->activeInHierarchy());
        EXPECT_EQ(mascot->mood(), Mascot::Mood::Pointing);
        const Rect box = mascot->Box();
        const Rect card = test->helpLayer->Find("card")->transform()->WorldRect();
        // On the leading side, facing the card.
        if (mirrored) {
            EXPECT_GE(box.x, card.xMax());
            EXPECT_TRUE(mascot->FacingLeft());
        } else {
            EXPECT_LE(box.xMax(), card.x);
            EXPECT_FALSE(mascot->FacingLeft());
        }
        EXPECT_FLOAT_EQ(box.yMax(), card.yMax());
        for (const char* button : {"Canvas/topBar/btnExit", "Canvas/topBar/btnHelp"}) {
            EXPECT_FALSE(Overlap(box, world.scene().root()->Find(button)->transform()->WorldRect())) << button;
        }
        // Once the card is closed the board's turn comes: away under the cover, then beside it.
        ASSERT_TRUE(world.Tap("Canvas/helpLayer/card/btnPlay"));
        world.Step(2, kDt);
        EXPECT_NE(mascotHost->spot(), game::ModeMascot::Spot::BesideHelp);
        ASSERT_TRUE(world.StepUntil([&] { return mascotHost->spot() == game::ModeMascot::Spot::BesideBoard; }, 3, kDt));
        EXPECT_EQ(mascot->mood(), Mascot::Mood::Idle);
    }
}

TEST_F(ModeMascotTest, ItCheersARightAnswerEncouragesAMissAndStaysAwayWhenSwitchedOff) {
    GameHelper::showHelp = 0;
    ASSERT_TRUE(OpenGame(5));  // the mental arithmetic: four answer cards, one of them right
    Mascot* mascot = mascotHost->mascot;
    ASSERT_TRUE(mascot->gameObject()->activeInHierarchy());
    const Rect box = mascot->Box();

    const auto wrong = mini->AutoplayMoves(false);
    ASSERT_FALSE(wrong.empty());
    ASSERT_TRUE(world.Tap(wrong[0].target));
    EXPECT_EQ(mascot->mood(), Mascot::Mood::Encouraging);
    EXPECT_TRUE(mascot->Moving());
    world.StepSeconds(Mascot::kFeedbackSeconds + kDt, kDt);
    EXPECT_FALSE(mascot->Moving()) << "a feedback's motion lasts a quarter of a second";

    const auto right = mini->AutoplayMoves(true);
    ASSERT_FALSE(right.empty());
    ASSERT_TRUE(world.Tap(right[0].target));
    EXPECT_EQ(mascot->mood(), Mascot::Mood::Happy);
    EXPECT_EQ(mascot->Box(), box) << "it reacts where it stands";

    Mascot::SetEnabled(false);
    world.Step(1, kDt);
    EXPECT_FALSE(mascot->gameObject()->activeInHierarchy());
    EXPECT_EQ(mascotHost->spot(), game::ModeMascot::Spot::Away);
}

}  // namespace
