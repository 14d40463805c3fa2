// The hidden-object search on its real template, played through taps on its copies and
// on the field.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyboardFocus.h"
#include "game/core/AnswerFeedback.h"
#include "game/core/GameHelper.h"
#include "game/games/g06_hidden_objects/HiddenObjectsTemplate.h"
#include "game/games/g06_hidden_objects/AnimationPlayer.h"
#include "game/games/g06_hidden_objects/FieldLayout.h"
#include "game/games/g06_hidden_objects/WorldCamera.h"
#include "game/games/g06_hidden_objects/HiddenObjectsGame.h"
#include "game/games/g06_hidden_objects/HiddenObject.h"
#include "game/games/g06_hidden_objects/FieldKeyCursor.h"
#include "game/games/g06_hidden_objects/HiddenObjectsRules.h"
#include "game/modes/SurvivalMode.h"
#include "game/modes/IqTestMode.h"
#include "game/support/GameTest.h"
#include "game/support/KeySteering.h"
#include "game/support/ModeStandIns.h"
#include "support/World.h"

namespace {

using engine::GameObject;
using game::GameHelper;
using game::HiddenObjectsGame;
using game::HiddenObject;

constexpr float kDt = 0.05f;

class HiddenObjectsGameTest : public gametest::GameTest {
protected:
    // Loads a scene with the game and the mode stand-ins; `configure` may change the
    // template's values before the game first runs.
    void StartGame(const std::function<void(HiddenObjectsGame&)>& configure = {}) {
        world.NewScene("G6", [](engine::Scene&) { game::BuildHiddenObjectsTemplate(nullptr); });
        modes = gametest::MakeModeStandIns();
        search = world.scene().FindObjectOfType<HiddenObjectsGame>();
        ASSERT_NE(search, nullptr);
        if (configure) configure(*search);
        world.Step(1, kDt);
        ASSERT_EQ(search->currentRepetition, 1);
        ASSERT_FALSE(search->stopped);
        // The pop-in delays are at most 0.1 s.
        world.Step(3, kDt);
    }
    std::vector<GameObject*> Copies() { return search->HiddenCopies(); }
    bool TapCopy(GameObject* copy) { return world.Tap(copy->Find("tapArea")); }
    GameObject* Icon(int k) {
        GameObject* icon = search->topBar->Find("HiddenIcon" + std::to_string(k));
        return icon && !icon->IsDestroyPending() ? icon : nullptr;
    }
    std::vector<HiddenObject*> Decoys() {
        std::vector<HiddenObject*> out;
        for (auto& child : search->edgeTop->children()) {
            auto* o = child->GetComponent<HiddenObject>();
            if (o && !o->isHidden) out.push_back(o);
        }
        return out;
    }
    static void ThreeCopies(HiddenObjectsGame& g) { g.hiddenObjectsRange = {3, 3}; }

    testsupport::World world;
    gametest::ModeStandIns modes;
    HiddenObjectsGame* search = nullptr;
};

TEST_F(HiddenObjectsGameTest, ALevelFillsTheFieldWithDecoysAndHidesTheCopiesOnTop) {
    StartGame(ThreeCopies);
    // The 16 : 9 layout at a gap of 1: 8 rows of 16 decoys.
    EXPECT_FLOAT_EQ(search->areaWidth, 15.4f);
    EXPECT_FLOAT_EQ(search->areaHeight, 7.2f);
    EXPECT_NEAR(search->gapMargin, 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(search->objectGap, 1);
    EXPECT_FLOAT_EQ(search->timeLimit, 18);
    ASSERT_EQ(search->numberOfHiddenObjects, 3);
    const std::string hiddenName = search->objectKinds[search->hiddenKind].name + "(Clone)";
    ASSERT_EQ(Decoys().size(), 128u);
    for (HiddenObject* d : Decoys()) EXPECT_NE(d->gameObject()->name(), hiddenName);
    // The copies are the last children (nearest, drawn over everything), at depth -4.
    const auto& children = search->edgeTop->children();
    for (int k = 0; k < 3; ++k) {
        auto* copy = children[children.size() - 1 - k]->GetComponent<HiddenObject>();
        EXPECT_TRUE(copy->isHidden);
        EXPECT_EQ(copy->gameObject()->name(), hiddenName);
        EXPECT_FLOAT_EQ(copy->depth, -4);
    }
    for (int k = 0; k < 3; ++k) EXPECT_NE(Icon(k), nullptr) << k;
}

TEST_F(HiddenObjectsGameTest, FindsTakeTheIconsFromTheLastBackwardsAndTheLastOneWinsTheLevel) {
    StartGame(ThreeCopies);
    std::vector<GameObject*> copies = Copies();
    ASSERT_EQ(copies.size(), 3u);
    const std::array<int, 3> removed{2, 1, 0};
    for (int find = 0; find < 3; ++find) {
        SCOPED_TRACE(find);
        ASSERT_TRUE(TapCopy(copies[find]));
        EXPECT_TRUE(copies[find]->GetComponent<HiddenObject>()->isFound);
        EXPECT_NE(copies[find]->parent(), search->edgeTop) << "a found copy leaves the container";
        world.StepSeconds(0.15f, kDt);
        EXPECT_EQ(search->foundObjects, find + 1);
        EXPECT_EQ(Icon(removed[find]), nullptr);
        for (int k = 0; k < removed[find]; ++k) EXPECT_NE(Icon(k), nullptr) << k;
    }
    EXPECT_TRUE(search->stopped);
    EXPECT_TRUE(search->isPaused);
    EXPECT_GT(game::IqTestMode::score, 1.3f);
    EXPECT_LE(game::IqTestMode::score, 1.5f);

    // The leftover objects tumble off under gravity and are gone 3 s later.
    GameObject* decoy = Decoys().front()->gameObject();
    ASSERT_NE(decoy->GetComponent<engine::Rigidbody2D>(), nullptr);
    const float y0 = decoy->transform()->anchoredPosition.y;
    world.StepSeconds(1.5f, kDt);
    EXPECT_GT(decoy->transform()->anchoredPosition.y, y0 + 1) << "it falls (y points down)";
    EXPECT_GT(engine::Physics2D::BodyCount(), 0);
    world.StepSeconds(1.6f, kDt);
    EXPECT_EQ(search->edgeTop->childCount(), 0);
    EXPECT_FALSE(engine::Physics2D::Exists()) << "the world goes with the last body";

    // The next level 4 s after the win.
    ASSERT_TRUE(world.StepUntil([&] { return search->currentRepetition == 2; }, 1.5f, kDt));
    EXPECT_FALSE(search->stopped);
    EXPECT_FALSE(search->isPaused);
    EXPECT_FLOAT_EQ(search->timeLeft, 18);
}

TEST_F(HiddenObjectsGameTest, TwoFindsWithinTheIconsPauseTakeTwoIcons) {
    StartGame(ThreeCopies);
    std::vector<GameObject*> copies = Copies();
    ASSERT_TRUE(TapCopy(copies[0]));
    ASSERT_TRUE(TapCopy(copies[1]));  // before the first icon's 0.1 s have passed
    world.StepSeconds(0.15f, kDt);
    EXPECT_EQ(search->foundObjects, 2);
    EXPECT_EQ(Icon(2), nullptr);
    EXPECT_EQ(Icon(1), nullptr);
    EXPECT_NE(Icon(0), nullptr) << "one icon for the one copy left";
}

TEST_F(HiddenObjectsGameTest, ATimeOutAfterOneOfThreeRemovesTheOtherIconsAndScoresNothing) {
    StartGame(ThreeCopies);
    ASSERT_TRUE(TapCopy(Copies()[0]));
    world.StepSeconds(0.2f, kDt);
    ASSERT_EQ(search->foundObjects, 1);
    search->timeLeft = 0.01f;
    world.Step(1, kDt);
    EXPECT_TRUE(search->stopped);
    EXPECT_FLOAT_EQ(search->timeLeft, 0);
    EXPECT_FLOAT_EQ(search->progressBar->fillAmount(), 0);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Icon(k), nullptr) << k;
    EXPECT_EQ(game::IqTestMode::score, 0);
    EXPECT_EQ(modes.Called(), "");

    // A tap on a copy left behind counts for nothing now.
    std::vector<GameObject*> left = Copies();
    ASSERT_FALSE(left.empty());
    left[0]->GetComponent<HiddenObject>()->OnTap();
    world.StepSeconds(0.2f, kDt);
    EXPECT_EQ(search->foundObjects, 3) << "the time-out counted the removed icons, the tap nothing";
    EXPECT_EQ(game::IqTestMode::score, 0);

    world.StepSeconds(3.7f, kDt);
    EXPECT_EQ(search->currentRepetition, 1);
    ASSERT_TRUE(world.StepUntil([&] { return search->currentRepetition == 2; }, 0.5f, kDt));
}

TEST_F(HiddenObjectsGameTest, InSurvivalOnlyTheTimeOutEndsTheRunAMissCostsTimeAndIsRingedWhereItLanded) {
    GameHelper::survival = true;
    GameHelper::difficulty = 3;
    StartGame();
    EXPECT_FLOAT_EQ(search->objectGap, 0.85f);
    EXPECT_FLOAT_EQ(search->timeLoss, 2);
    EXPECT_FLOAT_EQ(search->timeLimit, 15);

    // A tap on a decoy does nothing at all.
    const float before = search->timeLeft;
    ASSERT_TRUE(world.Tap(Decoys()[5]->gameObject()));
    EXPECT_FLOAT_EQ(search->timeLeft, before);
    const auto rings = [&] { return game::AnswerFeedback::ShownUnder(search->gameObject()); };
    EXPECT_TRUE(rings().empty());

    // A tap between the objects is a miss, ringed where the finger landed.
    auto miss = search->AutoplayMoves(false);
    ASSERT_EQ(miss.size(), 1u);
    const engine::Vec2 at = miss[0].target->transform()->WorldRect().center();
    ASSERT_TRUE(world.Tap(miss[0].target));
    EXPECT_FLOAT_EQ(search->timeLeft, before - 2);
    EXPECT_FALSE(search->stopped);
    world.Step(1, kDt);
    ASSERT_EQ(rings().size(), 1u);
    EXPECT_EQ(rings()[0]->kind(), game::AnswerFeedback::Kind::Miss);
    const engine::Rect ring = rings()[0]->gameObject()->transform()->WorldRect();
    EXPECT_NEAR(ring.center().x, at.x, 1);
    EXPECT_NEAR(ring.center().y, at.y, 1);
    EXPECT_NEAR(ring.width, game::AnswerFeedback::kMissRing, 1);
    world.StepSeconds(game::AnswerFeedback::kHold - 0.1f, kDt);
    EXPECT_EQ(rings().size(), 1u) << "held";
    world.StepSeconds(1, kDt);
    EXPECT_TRUE(rings().empty()) << "faded and gone";
    EXPECT_EQ(modes.Called(), "");

    search->timeLeft = 0.01f;
    world.Step(1, kDt);
    EXPECT_EQ(modes.Called(), "SurvivalMode.FinishGame");
    EXPECT_TRUE(search->stopped);
}

// Keyboard play at each difficulty's gap: the field takes the focus as a whole, the
// cursor reaches every copy, and Enter taps there as a finger does — a find or a miss
// with a miss's cost.
TEST_F(HiddenObjectsGameTest, TheKeyCursorFindsEveryCopyAndItsMissCostsWhatAMissedTapCosts) {
    for (int difficulty : {1, 2, 3}) {
        SCOPED_TRACE(difficulty);
        GameHelper::difficulty = difficulty;
        StartGame(ThreeCopies);
        auto& events = engine::EventSystem::Instance();
        auto& focus = engine::KeyboardFocus::Instance();
        ASSERT_EQ(focus.FocusedBoard(), nullptr);
        events.Key(SDLK_DOWN);
        auto* keys = dynamic_cast<game::FieldKeyCursor*>(focus.FocusedBoard());
        ASSERT_NE(keys, nullptr) << "the first arrow lands on the field";
        ASSERT_NE(keys->ring(), nullptr);
        EXPECT_TRUE(keys->ring()->activeInHierarchy());
        EXPECT_EQ(focus.Focused()->Find("focusRing"), nullptr) << "no ring round the field to point at anything";

        // A miss in a free gap between decoys: the tap's cost and the shake.
        const std::vector<game::MiniGame::BotMove> miss = search->AutoplayMoves(false);
        ASSERT_EQ(miss.size(), 1u);
        ASSERT_TRUE(gametest::SteerTo(*keys, miss[0].target->transform()->WorldRect().center()));
        const float before = search->timeLeft;
        events.Key(SDLK_RETURN);
        EXPECT_FLOAT_EQ(search->timeLeft, before - search->timeLoss);
        EXPECT_EQ(search->foundObjects, 0);

        for (int find = 0; find < 3; ++find) {
            SCOPED_TRACE(find);
            std::vector<game::MiniGame::BotMove> next;
            ASSERT_TRUE(world.StepUntil([&] { return !(next = search->AutoplayMoves(true)).empty(); }, 1, kDt));
            GameObject* copy = next[0].target->parent();
            ASSERT_TRUE(gametest::SteerTo(*keys, next[0].target->transform()->WorldRect().center()));
            const float left = search->timeLeft;
            events.Key(SDLK_SPACE);
            EXPECT_TRUE(copy->GetComponent<HiddenObject>()->isFound);
            EXPECT_FLOAT_EQ(search->timeLeft, left) << "a find costs nothing";
            world.StepSeconds(0.15f, kDt);
        }
        EXPECT_EQ(search->foundObjects, 3);
        EXPECT_TRUE(search->stopped) << "the level is won";
        focus.SetFocused(nullptr);
        EXPECT_FALSE(keys->ring()->activeSelf()) << "the cursor goes with the focus";
    }
}

// A copy can lie anywhere between the edges, its centre as far out as the corners: the
// cursor gets there at the widest and the narrowest gap, close enough for a tap there to
// be inside the copy's circle.
TEST_F(HiddenObjectsGameTest, TheKeyCursorReachesTheFieldsCornersWithinATapCircle) {
    for (int difficulty : {1, 3}) {
        SCOPED_TRACE(difficulty);
        GameHelper::difficulty = difficulty;
        StartGame();
        auto* keys = search->GetComponent<game::FieldKeyCursor>();
        ASSERT_NE(keys, nullptr);
        engine::EventSystem::Instance().Key(SDLK_UP);
        ASSERT_EQ(engine::KeyboardFocus::Instance().FocusedBoard(), keys);
        auto world = [](GameObject* o) { return game::WorldCamera::FromAnchored(o->transform()->anchoredPosition); };
        const float reach = search->objectClickRadius * search->objectGap;
        for (bool right : {false, true}) {
            for (bool top : {false, true}) {
                const engine::Vec2 corner{world(right ? search->edgeRight : search->edgeLeft).x, world(top ? search->edgeTop : search->edgeBottom).y};
                const int key = right ? SDLK_RIGHT : SDLK_LEFT, vertical = top ? SDLK_UP : SDLK_DOWN;
                for (int i = 0; i < 60; ++i) {
                    engine::EventSystem::Instance().Key(key);
                    engine::EventSystem::Instance().Key(vertical);
                }
                const engine::Vec2 at = keys->WorldPoint();
                EXPECT_LT(std::hypot(at.x - corner.x, at.y - corner.y), reach) << right << top;
            }
        }
    }
}

TEST_F(HiddenObjectsGameTest, ACopyWithoutAnAnimationPlayerGoesAtOnceOneWithItAfterItsFind) {
    for (bool players : {false, true}) {
        SCOPED_TRACE(players);
        StartGame([players](HiddenObjectsGame& g) {
            g.hiddenObjectsRange = {2, 2};
            for (auto& kind : g.objectKinds) kind.hasAnimationPlayer = players;
        });
        GameObject* copy = Copies()[0];
        engine::Ref<GameObject> ref(copy);
        ASSERT_EQ(copy->GetComponent<game::AnimationPlayer>() != nullptr, players);
        ASSERT_TRUE(TapCopy(copy));
        EXPECT_EQ(copy->IsDestroyPending(), !players);
        if (players) {
            EXPECT_EQ(copy->GetComponent<game::AnimationPlayer>()->Current(), "Find");
            // A second tap while it plays its find does nothing.
            copy->GetComponent<HiddenObject>()->OnTap();
            world.StepSeconds(0.2f, kDt);
            EXPECT_TRUE(ref) << "still playing its find";
        }
        world.StepSeconds(0.3f, kDt);
        EXPECT_FALSE(ref) << "gone after its find";
        EXPECT_EQ(search->foundObjects, 1);
    }
}

TEST_F(HiddenObjectsGameTest, FiveSecondsWithoutAFindMakeACopyGiveItsHint) {
    StartGame();
    world.StepSeconds(5.2f, kDt);
    int hinting = 0;
    for (GameObject* copy : Copies()) hinting += copy->GetComponent<game::AnimationPlayer>()->Current() == "Hint";
    EXPECT_EQ(hinting, 1);
    for (HiddenObject* d : Decoys()) EXPECT_NE(d->GetComponent<game::AnimationPlayer>()->Current(), "Hint");
}

TEST_F(HiddenObjectsGameTest, PracticePlaysSixLevelsAndMarksTheWonOnes) {
    GameHelper::practice = true;
    StartGame();
    EXPECT_EQ(search->totalRepetitions, 6);
    EXPECT_EQ(GameHelper::practiceRounds, 6);
    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(world.StepUntil([&] { return search->currentRepetition == level && !search->stopped; }, 6, kDt));
        world.Step(3, kDt);
        if (level == 3) {
            search->timeLeft = 0.01f;
            world.Step(1, kDt);
            continue;
        }
        while (!search->stopped) {
            auto moves = search->AutoplayMoves(true);
            ASSERT_FALSE(moves.empty());
            ASSERT_TRUE(world.Tap(moves[0].target));
            world.StepSeconds(0.2f, kDt);
        }
    }
    EXPECT_EQ(modes.Called(), "");
    ASSERT_TRUE(world.StepUntil([&] { return !modes.Called().empty(); }, 4.5f, kDt));
    EXPECT_EQ(modes.Called(), "PracticeMode.FinishGame");
    const std::array<int, 10> marks{1, 1, 0, 1, 1, 1, 0, 0, 0, 0};
    EXPECT_EQ(GameHelper::practiceRoundsSolved, marks);
}

TEST_F(HiddenObjectsGameTest, TheScreenShapePicksTheLayoutAndTheNextLevelFillsIt) {
    StartGame();
    auto* layout = world.scene().FindObjectOfType<game::FieldLayout>();
    ASSERT_NE(layout, nullptr);
    const auto& table = game::HiddenObjectsRules::LayoutTable();
    EXPECT_EQ(layout->appliedEntry(), game::HiddenObjectsRules::PickLayout(table, 16.0f / 9.0f)) << "the headless window is 16 : 9";
    auto* cam = world.scene().FindObjectOfType<game::WorldCamera>();
    EXPECT_FLOAT_EQ(cam->UnitsToCanvas(), 72) << "half the window's height is five units";

    // A 4 : 3 window narrows the field and the next level has fewer columns.
    ASSERT_GE(layout->ApplyFor(4.0f / 3.0f), 0);
    EXPECT_FLOAT_EQ(search->edgeLeft->transform()->anchoredPosition.x, -5.5f);
    EXPECT_FLOAT_EQ(search->edgeRight->transform()->anchoredPosition.x, 5.5f);
    EXPECT_FLOAT_EQ(search->edgeTop->transform()->anchoredPosition.y, -3.2f) << "y up in the world, down on the canvas";
    EXPECT_FLOAT_EQ(search->topBar->transform()->anchoredPosition.y, -4);
    search->timeLeft = 0.01f;
    world.Step(1, kDt);
    ASSERT_TRUE(world.StepUntil([&] { return search->currentRepetition == 2; }, 5, kDt));
    EXPECT_FLOAT_EQ(search->areaWidth, 11);
    EXPECT_EQ(Decoys().size(), 8u * 12u) << "11 units wide at a gap of 1: both edges get a column";

    // A shape wider than every entry changes nothing.
    EXPECT_EQ(layout->ApplyFor(6.0f), -1);
    EXPECT_FLOAT_EQ(search->edgeRight->transform()->anchoredPosition.x, 5.5f);
}

}  // namespace
