// The hidden-object search on its real template, played through taps on its copies and
// on the field.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Random.h"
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
#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/Canvas.h"
#include "game/games/g06_hidden_objects/ObjectPicture.h"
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

// Plays the search in a scene that StartGame builds anew, so one test may call it several times,
// for instance once per difficulty. Pointers to copies, decoys or icons belong to the scene they
// were fetched from and must be fetched again after each call.
class HiddenObjectsGameTest : public gametest::GameTest {
protected:
    // Loads a scene with the game and the mode stand-ins; `configure` may change the
    // template's values before the game first runs.
    void StartGame(const std::function<void(HiddenObjectsGame&)>& configure = {}) {
        world.NewScene("G6", [](engine::Scene&) { game::BuildHiddenObjectsTemplate(nullptr); });
        modes = gametest::MakeModeStandIns();
        search = world.scene().FindObjectOfType<HiddenObjectsGame>();
        ASSERT_NE(search, nullptr);
        // Runs between building the template and the first frame. That frame starts level 1, so a
        // changed range or object kind would come too late for it afterwards.
        if (configure) configure(*search);
        world.Step(1, kDt);
        ASSERT_EQ(search->currentRepetition, 1);
        ASSERT_FALSE(search->stopped);
        // The pop-in delays are at most 0.1 s.
        world.Step(3, kDt);
    }
    std::vector<GameObject*> Copies() { return search->HiddenCopies(); }
    // The finger hits the "tapArea" child, not the copy itself.
    bool TapCopy(GameObject* copy) { return world.Tap(copy->Find("tapArea")); }
    GameObject* Icon(int k) {
        GameObject* icon = search->topBar->Find("HiddenIcon" + std::to_string(k));
        // An icon already marked for destruction counts as gone, even if it can still be found
        // under the bar.
        return icon && !icon->IsDestroyPending() ? icon : nullptr;
    }
    // Keeps the children's order, which is the order of drawing; the depth test relies on it.
    std::vector<HiddenObject*> Decoys() {
        std::vector<HiddenObject*> out;
        for (auto& child : search->edgeTop->children()) {
            auto* o = child->GetComponent<HiddenObject>();
            if (o && !o->isHidden) out.push_back(o);
        }
        return out;
    }
    // Equal ends leave no choice in the number of copies.
    static void ThreeCopies(HiddenObjectsGame& g) { g.hiddenObjectsRange = {3, 3}; }

    testsupport::World world;
    gametest::ModeStandIns modes;
    HiddenObjectsGame* search = nullptr;
};

// The grid has one more line than the gaps that fit: 15.4 units hold 15 gaps and so 16 columns,
// and 7.2 units hold 7 gaps and so 8 rows, 128 decoys in all.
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
    // A decoy of the hidden kind would look like a copy but not count when tapped.
    for (HiddenObject* d : Decoys()) EXPECT_NE(d->gameObject()->name(), hiddenName);
    // The copies are the last children (nearest, drawn over everything), at depth -4.
    const auto& children = search->edgeTop->children();
    for (int k = 0; k < 3; ++k) {
        // Walks back from the last child, so the three copies must be the final three, with no
        // decoy among them.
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
    // Each find removes the highest icon still there, so the remaining ones keep their numbers and
    // stay without a gap.
    const std::array<int, 3> removed{2, 1, 0};
    for (int find = 0; find < 3; ++find) {
        SCOPED_TRACE(find);
        ASSERT_TRUE(TapCopy(copies[find]));
        EXPECT_TRUE(copies[find]->GetComponent<HiddenObject>()->isFound);
        EXPECT_NE(copies[find]->parent(), search->edgeTop) << "a found copy leaves the container";
        // An icon leaves 0.1 s after its find, so the count and the bar are read a little later
        // than that.
        world.StepSeconds(0.15f, kDt);
        EXPECT_EQ(search->foundObjects, find + 1);
        EXPECT_EQ(Icon(removed[find]), nullptr);
        for (int k = 0; k < removed[find]; ++k) EXPECT_NE(Icon(k), nullptr) << k;
    }
    EXPECT_TRUE(search->stopped);
    EXPECT_TRUE(search->isPaused);
    // The level is won within the first 0.65 s of its 18, so the score has to lie close to the
    // upper bound.
    EXPECT_GT(game::IqTestMode::score, 1.3f);
    EXPECT_LE(game::IqTestMode::score, 1.5f);

    // The leftover objects tumble off under gravity and are gone 3 s later.
    GameObject* decoy = Decoys().front()->gameObject();
    ASSERT_NE(decoy->GetComponent<engine::Rigidbody2D>(), nullptr);
    const float y0 = decoy->transform()->anchoredPosition.y;
    // Half-way through the 3 s of tumbling the object still exists and can be measured; the 1.6 s
    // further down carry the time past the end.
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
    // Read in the frame in which the level starts, while the clock is still full.
    EXPECT_FLOAT_EQ(search->timeLeft, 18);
}

// No frame runs between the two taps, so both removals are pending together. Each must take an
// icon of its own; if both settled on the highest one, the bar would show two icons for the one
// copy left.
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
    // Less than one frame of 0.05 s, so the next step runs the clock out without playing through
    // the whole level.
    search->timeLeft = 0.01f;
    world.Step(1, kDt);
    EXPECT_TRUE(search->stopped);
    // The frame would take the clock to -0.04, but it is held at zero, and the bar with it.
    EXPECT_FLOAT_EQ(search->timeLeft, 0);
    EXPECT_FLOAT_EQ(search->progressBar->fillAmount(), 0);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Icon(k), nullptr) << k;
    EXPECT_EQ(game::IqTestMode::score, 0);
    EXPECT_EQ(modes.Called(), "");

    // A tap on a copy left behind counts for nothing now.
    std::vector<GameObject*> left = Copies();
    ASSERT_FALSE(left.empty());
    // Calls the handler directly, so the result does not depend on whether a real tap could still
    // reach the copy.
    left[0]->GetComponent<HiddenObject>()->OnTap();
    world.StepSeconds(0.2f, kDt);
    // One copy found by the player plus the two icons removed by the time-out make 3; a counted
    // tap would make it 4.
    EXPECT_EQ(search->foundObjects, 3) << "the time-out counted the removed icons, the tap nothing";
    EXPECT_EQ(game::IqTestMode::score, 0);

    // Together with the 0.2 s above this is 3.9 s after the time-out, just short of the 4 s pause,
    // so level 1 must still be showing.
    world.StepSeconds(3.7f, kDt);
    EXPECT_EQ(search->currentRepetition, 1);
    ASSERT_TRUE(world.StepUntil([&] { return search->currentRepetition == 2; }, 0.5f, kDt));
}

TEST_F(HiddenObjectsGameTest, InSurvivalOnlyTheTimeOutEndsTheRunAMissCostsTimeAndIsRingedWhereItLanded) {
    // Both settings are read when the game starts, so they come before StartGame.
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
    // A function rather than a stored list, because rings appear and vanish between the checks.
    const auto rings = [&] { return game::AnswerFeedback::ShownUnder(search->gameObject()); };
    EXPECT_TRUE(rings().empty());

    // A tap between the objects is a miss, ringed where the finger landed.
    auto miss = search->AutoplayMoves(false);
    ASSERT_EQ(miss.size(), 1u);
    const engine::Vec2 at = miss[0].target->transform()->WorldRect().center();
    ASSERT_TRUE(world.Tap(miss[0].target));
    // The loss is exactly the 2 s of timeLoss, with no frame in between to take more.
    EXPECT_FLOAT_EQ(search->timeLeft, before - 2);
    EXPECT_FALSE(search->stopped);
    world.Step(1, kDt);
    ASSERT_EQ(rings().size(), 1u);
    EXPECT_EQ(rings()[0]->kind(), game::AnswerFeedback::Kind::Miss);
    const engine::Rect ring = rings()[0]->gameObject()->transform()->WorldRect();
    // One canvas unit of tolerance is enough to show that the ring marks the tapped point and not
    // the middle of the field.
    EXPECT_NEAR(ring.center().x, at.x, 1);
    EXPECT_NEAR(ring.center().y, at.y, 1);
    EXPECT_NEAR(ring.width, game::AnswerFeedback::kMissRing, 1);
    // With the one frame already run, this stops about 0.05 s before the hold ends.
    world.StepSeconds(game::AnswerFeedback::kHold - 0.1f, kDt);
    EXPECT_EQ(rings().size(), 1u) << "held";
    world.StepSeconds(1, kDt);
    EXPECT_TRUE(rings().empty()) << "faded and gone";
    EXPECT_EQ(modes.Called(), "");

    search->timeLeft = 0.01f;
    world.Step(1, kDt);
    // The mode is told in the very frame in which the time runs out, with no pause for a next
    // level.
    EXPECT_EQ(modes.Called(), "SurvivalMode.FinishGame");
    EXPECT_TRUE(search->stopped);
}

// Moves an object of the field so that its picture's centre lies on a canvas point.
void MoveCentreTo(GameObject* o, engine::Vec2 point) {
    engine::Transform* t = o->transform();
    // Each pass measures where the picture really lies and moves it by what is still missing, so a
    // wrong guess about the direction of y in one pass is made good by the next.
    for (int pass = 0; pass < 4; ++pass) {
        const engine::Rect r = t->WorldRect();
        const engine::Vec2 c{r.x + r.width / 2, r.y + r.height / 2};
        // Converts canvas distances into the object's own units. If a picture 1 unit wide covers
        // 72 canvas units, the factor is 1/72, and a shift of 36 canvas units becomes 0.5. The
        // width must not be zero.
        const float perCanvasUnit = t->sizeDelta.x * t->localScale.x / r.width;
        const engine::Vec2 before = t->anchoredPosition;
        t->SetAnchoredPosition({before.x + (point.x - c.x) * perCanvasUnit, before.y + (point.y - c.y) * perCanvasUnit});
        const engine::Rect moved = t->WorldRect();
        // The field's y may run upwards: then the other way.
        if (std::fabs(moved.y + moved.height / 2 - point.y) > std::fabs(c.y - point.y) + 1e-3f) {
            t->SetAnchoredPosition({t->anchoredPosition.x, before.y - (point.y - c.y) * perCanvasUnit});
        }
    }
}

// Keeps tapping one point, which the tap square of the upper copy covers each time, and changes
// what is drawn there: a decoy, nothing, then the other copy. The outcome must follow the drawing,
// not the object that received the tap.
TEST_F(HiddenObjectsGameTest, ATapInACopysCornerCountsByWhatIsDrawnThere) {
    StartGame([](HiddenObjectsGame& g) { g.hiddenObjectsRange = {2, 2}; });
    std::vector<GameObject*> copies = Copies();
    ASSERT_EQ(copies.size(), 2u);
    GameObject* top = copies[1];  // drawn over the other
    GameObject* under = copies[0];
    // Upright, so the square's sides run along the axes and a point near its corner can be worked
    // out from its rectangle.
    top->transform()->SetRotation(0);
    under->transform()->SetRotation(0);
    world.Step(1, kDt);
    // A corner of the top copy's tap square, outside its circle and its picture.
    const engine::Rect square = top->Find("tapArea")->transform()->WorldRect();
    // The point lies 4% in from both sides, 0.46 of a side from the centre each way and so about
    // 0.65 along the diagonal. A circle that just fits the square reaches only 0.5.
    const engine::Vec2 corner{square.x + square.width * 0.04f, square.y + square.height * 0.04f};
    auto* circle = top->GetComponent<engine::CircleCollider2D>();
    ASSERT_FALSE(circle->OverlapPoint(corner));
    ASSERT_FALSE(top->GetComponent<game::ObjectPicture>()->Covers(corner));
    ASSERT_EQ(engine::Canvas::Raycast(world.scene(), corner), top->Find("tapArea")) << "the top copy takes the tap";

    // A decoy drawn there: the tap does nothing, as a tap on a decoy does.
    GameObject* decoy = Decoys()[0]->gameObject();
    decoy->transform()->SetRotation(0);
    MoveCentreTo(decoy, corner);
    // Out of the way, so that for now the decoy alone decides the outcome.
    MoveCentreTo(under, {corner.x + 400, corner.y});
    world.Step(1, kDt);
    ASSERT_TRUE(decoy->GetComponent<game::ObjectPicture>()->Covers(corner));
    search->isPaused = true;  // the clock stands still: only a miss moves it
    const float before = search->timeLeft;
    world.TapAt(corner);
    EXPECT_FLOAT_EQ(search->timeLeft, before) << "no miss";
    EXPECT_FALSE(top->GetComponent<HiddenObject>()->isFound);

    // Nothing drawn there: a miss, as on the bare field.
    MoveCentreTo(decoy, {corner.x + 400, corner.y + 400});
    world.Step(1, kDt);
    // Moving the decoy away is not enough to prove the spot bare, as a neighbour's picture could
    // reach into it; without this check the miss below might fail for that reason.
    bool covered = false;
    for (auto& child : search->edgeTop->children()) {
        if (auto* picture = child->GetComponent<game::ObjectPicture>()) covered = covered || picture->Covers(corner);
    }
    ASSERT_FALSE(covered) << "the decoy was the only thing drawn there";
    world.TapAt(corner);
    const float now = before - search->timeLoss;
    EXPECT_FLOAT_EQ(search->timeLeft, now) << "a miss";

    // The other hidden copy drawn there: the tap finds it.
    MoveCentreTo(under, corner);
    world.Step(1, kDt);
    ASSERT_TRUE(under->GetComponent<game::ObjectPicture>()->Covers(corner));
    world.TapAt(corner);
    // The square of the upper copy still takes the tap, yet the find belongs to the copy whose
    // picture is drawn at the point.
    EXPECT_TRUE(under->GetComponent<HiddenObject>()->isFound);
    EXPECT_FALSE(top->GetComponent<HiddenObject>()->isFound);
    // Still the value after the one miss: a find takes no time off.
    EXPECT_FLOAT_EQ(search->timeLeft, now);
}

// Keyboard play at each difficulty's gap: the field takes the focus as a whole, the
// cursor reaches every copy, and Enter taps there as a finger does — a find or a miss
// with a miss's cost.
TEST_F(HiddenObjectsGameTest, TheKeyCursorFindsEveryCopyAndItsMissCostsWhatAMissedTapCosts) {
    // Each round builds a new scene, so no cursor or copy carries over from the previous
    // difficulty.
    for (int difficulty : {1, 2, 3}) {
        SCOPED_TRACE(difficulty);
        GameHelper::difficulty = difficulty;
        StartGame(ThreeCopies);
        auto& events = engine::EventSystem::Instance();
        auto& focus = engine::KeyboardFocus::Instance();
        // Holds in the later rounds too, because the end of each round gives the focus up again.
        ASSERT_EQ(focus.FocusedBoard(), nullptr);
        events.Key(SDLK_DOWN);
        // The focus knows only a general board; the cast gives null if some other kind of board
        // took the arrow.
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
        // No frame has run since the clock was read, so the whole difference is the price of the
        // miss.
        EXPECT_FLOAT_EQ(search->timeLeft, before - search->timeLoss);
        EXPECT_EQ(search->foundObjects, 0);

        for (int find = 0; find < 3; ++find) {
            SCOPED_TRACE(find);
            std::vector<game::MiniGame::BotMove> next;
            // Moves are asked for again each frame until a copy is on offer; the condition stores
            // them in next, which therefore holds the moves of the frame that ended the wait.
            ASSERT_TRUE(world.StepUntil([&] { return !(next = search->AutoplayMoves(true)).empty(); }, 1, kDt));
            // The move aims at the tap area, so the copy is its parent. It is fetched before the
            // key press, since a find takes the copy out of the field.
            GameObject* copy = next[0].target->parent();
            ASSERT_TRUE(gametest::SteerTo(*keys, next[0].target->transform()->WorldRect().center()));
            const float left = search->timeLeft;
            // Space here and Enter for the miss above: both keys have to act as a tap.
            events.Key(SDLK_SPACE);
            EXPECT_TRUE(copy->GetComponent<HiddenObject>()->isFound);
            EXPECT_FLOAT_EQ(search->timeLeft, left) << "a find costs nothing";
            // Lets the icon's 0.1 s pass, so that the find is counted before the next one.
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
        // One arrow gives the field the focus; the presses in the loop then move the cursor.
        engine::EventSystem::Instance().Key(SDLK_UP);
        ASSERT_EQ(engine::KeyboardFocus::Instance().FocusedBoard(), keys);
        // Turns an object's canvas position into world units, the same units in which the cursor
        // reports its point. Inside this loop the name hides the fixture's world.
        auto world = [](GameObject* o) { return game::WorldCamera::FromAnchored(o->transform()->anchoredPosition); };
        // The radius is scaled by the gap, so a gap of 0.85 leaves 15% less room for error than a
        // gap of 1.
        const float reach = search->objectClickRadius * search->objectGap;
        for (bool right : {false, true}) {
            for (bool top : {false, true}) {
                // A corner takes its x from a side edge and its y from the top or bottom edge, as
                // no single object marks it.
                const engine::Vec2 corner{world(right ? search->edgeRight : search->edgeLeft).x, world(top ? search->edgeTop : search->edgeBottom).y};
                const int key = right ? SDLK_RIGHT : SDLK_LEFT, vertical = top ? SDLK_UP : SDLK_DOWN;
                // A fixed number of presses instead of stopping on arrival: the cursor has to get
                // to the corner and must not run past it on any presses left over.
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
            // Set for every kind, because the kind that will be hidden is not chosen until the
            // level starts.
            for (auto& kind : g.objectKinds) kind.hasAnimationPlayer = players;
        });
        GameObject* copy = Copies()[0];
        // The plain pointer would dangle once the copy is destroyed; this reference turns false
        // instead and can be asked later.
        engine::Ref<GameObject> ref(copy);
        ASSERT_EQ(copy->GetComponent<game::AnimationPlayer>() != nullptr, players);
        ASSERT_TRUE(TapCopy(copy));
        // Checked before any frame runs, while the copy still exists even if it is already marked
        // for destruction.
        EXPECT_EQ(copy->IsDestroyPending(), !players);
        if (players) {
            EXPECT_EQ(copy->GetComponent<game::AnimationPlayer>()->Current(), "Find");
            // A second tap while it plays its find does nothing.
            copy->GetComponent<HiddenObject>()->OnTap();
            world.StepSeconds(0.2f, kDt);
            EXPECT_TRUE(ref) << "still playing its find";
        }
        // With a player this makes 0.5 s since the tap: the copy was still there after 0.2 s and
        // must be gone now.
        world.StepSeconds(0.3f, kDt);
        EXPECT_FALSE(ref) << "gone after its find";
        // Also shows that the second tap during the animation was not counted as another find.
        EXPECT_EQ(search->foundObjects, 1);
    }
}

TEST_F(HiddenObjectsGameTest, FiveSecondsWithoutAFindMakeACopyGiveItsHint) {
    StartGame();
    // With the 0.2 s spent in StartGame the clock stands at 5.4 s, so a hint begun after 5 s must
    // still be playing to be seen here.
    world.StepSeconds(5.2f, kDt);
    int hinting = 0;
    for (GameObject* copy : Copies()) hinting += copy->GetComponent<game::AnimationPlayer>()->Current() == "Hint";
    // Exactly one copy gives its hint, however many the level has hidden.
    EXPECT_EQ(hinting, 1);
    for (HiddenObject* d : Decoys()) EXPECT_NE(d->GetComponent<game::AnimationPlayer>()->Current(), "Hint");
}

// Wins five levels by tapping and lets the third run out, so the marks must tell the two outcomes
// apart.
TEST_F(HiddenObjectsGameTest, PracticePlaysSixLevelsAndMarksTheWonOnes) {
    GameHelper::practice = true;
    StartGame();
    EXPECT_EQ(search->totalRepetitions, 6);
    EXPECT_EQ(GameHelper::practiceRounds, 6);
    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE(level);
        // Six seconds leave room for the 4 s between levels; asking for a running game too avoids
        // tapping during that pause.
        ASSERT_TRUE(world.StepUntil([&] { return search->currentRepetition == level && !search->stopped; }, 6, kDt));
        // The same wait as in StartGame, since the copies of every new level pop in again.
        world.Step(3, kDt);
        if (level == 3) {
            search->timeLeft = 0.01f;
            world.Step(1, kDt);
            continue;
        }
        // The number of copies is not fixed here, so the loop taps until the game itself declares
        // the level over.
        while (!search->stopped) {
            auto moves = search->AutoplayMoves(true);
            ASSERT_FALSE(moves.empty());
            ASSERT_TRUE(world.Tap(moves[0].target));
            // Longer than the 0.1 s that an icon takes to go, so the last find has ended the level
            // before the loop looks again.
            world.StepSeconds(0.2f, kDt);
        }
    }
    // Finishing the sixth level does not end the session at once; the mode is told only after the
    // closing pause.
    EXPECT_EQ(modes.Called(), "");
    ASSERT_TRUE(world.StepUntil([&] { return !modes.Called().empty(); }, 4.5f, kDt));
    EXPECT_EQ(modes.Called(), "PracticeMode.FinishGame");
    // Level 3 has index 2, the one 0 among the six played; the last four places are never used.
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
    // Five units times 72 make 360, half of a canvas 720 units high.
    EXPECT_FLOAT_EQ(cam->UnitsToCanvas(), 72) << "half the window's height is five units";

    // A 4 : 3 window narrows the field and the next level has fewer columns.
    ASSERT_GE(layout->ApplyFor(4.0f / 3.0f), 0);
    EXPECT_FLOAT_EQ(search->edgeLeft->transform()->anchoredPosition.x, -5.5f);
    EXPECT_FLOAT_EQ(search->edgeRight->transform()->anchoredPosition.x, 5.5f);
    EXPECT_FLOAT_EQ(search->edgeTop->transform()->anchoredPosition.y, -3.2f) << "y up in the world, down on the canvas";
    EXPECT_FLOAT_EQ(search->topBar->transform()->anchoredPosition.y, -4);
    // The edges move at once, but a level keeps the area it started with, so it is ended here to
    // have the next one measured.
    search->timeLeft = 0.01f;
    world.Step(1, kDt);
    ASSERT_TRUE(world.StepUntil([&] { return search->currentRepetition == 2; }, 5, kDt));
    // From -5.5 to 5.5, the edges set above.
    EXPECT_FLOAT_EQ(search->areaWidth, 11);
    // 11 gaps and a column at each end make 12 columns, in 8 rows as before.
    EXPECT_EQ(Decoys().size(), 8u * 12u) << "11 units wide at a gap of 1: both edges get a column";

    // A shape wider than every entry changes nothing.
    EXPECT_EQ(layout->ApplyFor(6.0f), -1);
    // Still the edge of the 4 : 3 layout, so a refused shape does not fall back to another one.
    EXPECT_FLOAT_EQ(search->edgeRight->transform()->anchoredPosition.x, 5.5f);
}

// The field stands in a drawn meadow over all the window shows; farther (higher) objects
// are drawn first, smaller and paler, so that nearer ones overlap them.
TEST_F(HiddenObjectsGameTest, TheFieldStandsInAMeadowWithFartherObjectsSmallerPalerAndDrawnFirst) {
    StartGame(ThreeCopies);
    GameObject* backdrop = search->gameObject()->Find("World/Background");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_TRUE(backdrop->GetComponent<engine::Image>()->SpriteName().starts_with("scenery/"));
    const engine::Rect shown = backdrop->transform()->WorldRect(), canvas = engine::Transform::CanvasRect();
    // The backdrop must reach the canvas on all four sides, or a strip without meadow would show
    // at the edge.
    EXPECT_TRUE(shown.x <= canvas.x && shown.y <= canvas.y && shown.xMax() >= canvas.xMax() && shown.yMax() >= canvas.yMax());

    const std::vector<HiddenObject*> decoys = Decoys();
    ASSERT_EQ(decoys.size(), 128u);
    auto look = [](HiddenObject* o) { return o->GetComponent<game::ObjectPicture>(); };
    for (size_t k = 1; k < decoys.size(); ++k) {
        // Anchored y grows downwards: the drawing goes from the top row to the bottom one.
        const float above = decoys[k - 1]->transform()->anchoredPosition.y, here = decoys[k]->transform()->anchoredPosition.y;
        ASSERT_LE(above, here + 1e-4f) << k;
        // Within the tolerance two decoys stand in the same row, where no difference in size or
        // haze is asked for; across rows it must be strict.
        if (above < here - 1e-4f) {
            EXPECT_LT(look(decoys[k - 1])->depthScale, look(decoys[k])->depthScale);
            EXPECT_GT(look(decoys[k - 1])->haze, look(decoys[k])->haze);
        }
    }
    EXPECT_FLOAT_EQ(look(decoys.back())->depthScale, 1) << "the front row keeps its full size";
    EXPECT_LT(look(decoys.front())->depthScale, 0.8f);
    // Neighbours in a row overlap in the order drawn for them, not always left over right.
    int leftOverRight = 0, rightOverLeft = 0;
    for (size_t k = 0; k < decoys.size(); ++k) {
        // Neighbours need not follow each other in the drawing order, so every pair is looked at.
        for (size_t j = k + 1; j < decoys.size(); ++j) {
            const engine::Vec2 a = decoys[k]->transform()->anchoredPosition, b = decoys[j]->transform()->anchoredPosition;
            // Same height and one gap of 1 apart makes two neighbours. Eight rows of 16 have 8 *
            // 15 = 120 such pairs, and each of the two overlaps has to occur more than 10 times
            // among them.
            if (std::fabs(a.y - b.y) > 1e-4f || std::fabs(std::fabs(a.x - b.x) - 1) > 1e-3f) continue;
            ++(a.x < b.x ? rightOverLeft : leftOverRight);  // j is drawn over k
        }
    }
    EXPECT_GT(leftOverRight, 10);
    EXPECT_GT(rightOverLeft, 10);
}

// Over many seeded fields, every hidden copy shows at least half of its picture: nothing
// that stays on the field (a decoy, the top bar, the countdown) lies over the rest. A copy
// may lie over another copy, which comes into view once that one is found and leaves.
// A seed replays the same field, look of depth included.
TEST_F(HiddenObjectsGameTest, OverManySeedsEveryHiddenCopyShowsAtLeastHalfItsPicture) {
    constexpr float kMinShown = 0.5f;
    // Reported at the end, so a shrinking margin above the required half can be noticed before the
    // test fails.
    float least = 1;
    std::vector<std::string> firstNames;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        // Comes before StartGame, whose first frame already draws the field from the random
        // numbers.
        engine::Random::Seed(seed);
        StartGame();
        world.StepSeconds(1, kDt);  // every picture popped in to its full size
        // Name, position, rotation and depth scale of every child in drawing order, kept to
        // compare with a replay of the seed.
        std::vector<std::tuple<std::string, engine::Vec2, float, float>> field;
        for (auto& child : search->edgeTop->children()) {
            const engine::Transform* t = child->transform();
            field.emplace_back(child->name(), t->anchoredPosition, t->localRotation, child->GetComponent<game::ObjectPicture>()->depthScale);
        }
        std::vector<std::string> names;
        for (const auto& f : field) names.push_back(std::get<0>(f));
        if (seed == 1) firstNames = names;
        if (seed == 2) {
            // Guards against a seed without effect, with which all 40 rounds would test a single
            // field.
            EXPECT_NE(names, firstNames) << "another seed, another field";
        }
        std::vector<engine::Rect> overlays;
        for (const char* path : {"World/TopBar/Base"}) overlays.push_back(search->gameObject()->Find(path)->transform()->WorldRect());
        // The parent of the moving bar is taken, since the bar itself shrinks while its frame
        // keeps covering the field.
        overlays.push_back(search->progressBar->gameObject()->parent()->transform()->WorldRect());

        const auto& children = search->edgeTop->children();
        for (size_t k = 0; k < children.size(); ++k) {
            auto* copy = children[k]->GetComponent<HiddenObject>();
            if (!copy->isHidden) continue;
            auto* picture = children[k]->GetComponent<game::ObjectPicture>();
            const engine::Rect r = children[k]->transform()->WorldRect();
            int drawn = 0, shown = 0;
            for (int i = 0; i < 30; ++i) {
                for (int j = 0; j < 30; ++j) {
                    // Wide enough for the turned picture's corners.
                    const engine::Vec2 p{r.x + r.width * (-0.25f + 1.5f * (i + 0.5f) / 30), r.y + r.height * (-0.25f + 1.5f * (j + 0.5f) / 30)};
                    // Only points where something is drawn count, so the empty corners of a
                    // picture change the share in neither direction.
                    if (!picture->Covers(p)) continue;
                    ++drawn;
                    bool covered = false;
                    for (const engine::Rect& o : overlays) covered = covered || o.Contains(p);
                    // Children after k are drawn later and so over it; those before it cannot hide
                    // it.
                    for (size_t above = k + 1; above < children.size() && !covered; ++above) {
                        if (children[above]->GetComponent<HiddenObject>()->isHidden) continue;
                        covered = children[above]->GetComponent<game::ObjectPicture>()->Covers(p);
                    }
                    shown += !covered;
                }
            }
            // Besides asking for enough samples, this keeps the division below from having a zero
            // divisor.
            ASSERT_GT(drawn, 30) << "the samples see the picture";
            const float share = static_cast<float>(shown) / static_cast<float>(drawn);
            least = std::min(least, share);
            EXPECT_GE(share, kMinShown) << "copy " << k;
        }

        // Three seeds are enough to show the replay, which needs a second start for each.
        if (seed <= 3) {
            engine::Random::Seed(seed);
            // Without the extra second this time: the values compared do not change while the
            // pictures pop in.
            StartGame();
            size_t k = 0;
            // Fatal, because the loop below indexes the stored field by the new children.
            ASSERT_EQ(search->edgeTop->children().size(), field.size());
            for (auto& child : search->edgeTop->children()) {
                const engine::Transform* t = child->transform();
                EXPECT_EQ(std::make_tuple(child->name(), t->anchoredPosition, t->localRotation,
                                          child->GetComponent<game::ObjectPicture>()->depthScale),
                          field[k++]);
            }
        }
    }
    RecordProperty("least_shown_share", std::to_string(least));
}

}  // namespace
