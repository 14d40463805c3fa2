/*
 * Sends taps and raw pointer events to canvas points and checks which object reacts. The tests lay
 * out boxes in a fresh scene, attach buttons or a probe that count what reaches them, then compare
 * those counts after each gesture. A gesture is a press, optional moves and a release, sent in
 * that order through the shared event system. Covered are stacking order, presses that slide off,
 * disabled layers, masks, dragging and the pressed look.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "support/World.h"
#include "engine/ui/UiFixture.h"

using engine::Button;
using engine::EventSystem;
using engine::GameObject;
using engine::Rect;
using engine::Vec2;
using uitest::Box;

namespace {

struct Clicked {
    int count = 0;
};

// The listener holds the tally by reference, so `c` must stay alive for as long as a tap can still
// reach the button.
Button* ClickCounter(GameObject* o, Clicked& c) {
    auto* b = o->AddComponent<Button>();
    b->AddListener([&c] { ++c.count; });
    return b;
}

class EventRoutingTest : public ::testing::Test {
protected:
    void SetUp() override { world.NewScene("Events"); }
    EventSystem& events() { return EventSystem::Instance(); }
    testsupport::World world;
};

TEST_F(EventRoutingTest, ATapGoesToTheTopMostRaycastTarget) {
    Clicked below, above, panel;
    ClickCounter(Box("below", {100, 100, 200, 200}), below);
    ClickCounter(Box("above", {200, 200, 200, 200}), above);  // later sibling: drawn on top
    GameObject* card = Box("panel", {600, 100, 200, 200});
    ClickCounter(card, panel);
    Box("picture", {10, 10, 50, 50}, card);  // a raycast target without a handler: the card takes it
    // Children are placed relative to the card at (600, 100), so this caption covers 700 to 780
    // across and 200 to 280 down on the canvas, and the tap at (720, 220) falls on it.
    GameObject* caption = Box("caption", {100, 100, 80, 80}, card);
    caption->GetComponent<engine::Image>()->raycastTarget = false;

    struct Case {
        Vec2 point;
        int below, above, panel;
    };
    // The tallies are not reset between rows, so the expected numbers are running totals. At (250,
    // 250) both boxes lie under the pointer, yet only `above` goes up and `below` stays at 1.
    const Case cases[] = {
        {{150, 150}, 1, 0, 0},  // only the lower one there
        {{250, 250}, 1, 1, 0},  // the overlap belongs to the upper one
        {{350, 350}, 1, 2, 0},
        {{630, 130}, 1, 2, 1},  // on the picture inside the card
        {{720, 220}, 1, 2, 2},  // on a caption that ignores pointers
        {{900, 600}, 1, 2, 2},  // empty canvas
    };
    for (const Case& c : cases) {
        world.TapAt(c.point);
        EXPECT_EQ(below.count, c.below) << c.point.x << "," << c.point.y;
        EXPECT_EQ(above.count, c.above) << c.point.x << "," << c.point.y;
        EXPECT_EQ(panel.count, c.panel) << c.point.x << "," << c.point.y;
    }
}

TEST_F(EventRoutingTest, AClickNeedsPressAndReleaseOverTheSameButton) {
    Clicked a, b;
    ClickCounter(Box("a", {100, 100, 100, 100}), a);
    ClickCounter(Box("b", {300, 100, 100, 100}), b);

    // The release point (350, 150) lies inside b, which spans 300 to 400 across, so a click judged
    // by the release alone would wrongly count for b.
    events().PointerDown({150, 150});  // press on a, slide off, release on b
    events().PointerMove({350, 150});
    events().PointerUp({350, 150});
    events().PointerDown({50, 50});  // press on nothing, release on a
    events().PointerUp({150, 150});
    EXPECT_EQ(a.count, 0);
    EXPECT_EQ(b.count, 0);

    // Leaving the button does not cancel the press; only where the release happens decides.
    events().PointerDown({150, 150});  // slide off and back before letting go
    events().PointerMove({350, 150});
    events().PointerMove({160, 160});
    events().PointerUp({160, 160});
    EXPECT_EQ(a.count, 1);
    EXPECT_EQ(b.count, 0);
}

TEST_F(EventRoutingTest, DisabledButtonsAndGroupsIgnoreTapsAndOnlyBlocksRaycastsFalseLetsThemThrough) {
    enum class Setup { NotInteractableButton, NotInteractableGroup, NotBlockingGroup };
    struct Case {
        Setup setup;
        int topClicks, belowClicks;
    };
    // A button that is switched off still swallows the tap, so neither tally moves. Only the group
    // that stops blocking raycasts lets it through to the box below.
    for (Case c : {Case{Setup::NotInteractableButton, 0, 0}, Case{Setup::NotInteractableGroup, 0, 0},
                   Case{Setup::NotBlockingGroup, 0, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.setup));
        // SetUp runs once per test, not per case, so each setup needs its own scene or the boxes
        // of the previous one would still take taps.
        world.NewScene("Disabled");
        Clicked below, top;
        ClickCounter(Box("below", {100, 100, 300, 300}), below);
        GameObject* layer = GameObject::Create("layer");
        layer->transform()->Stretch();
        Button* button = ClickCounter(Box("top", {150, 150, 200, 200}, layer), top);
        auto* group = layer->AddComponent<engine::CanvasGroup>();
        if (c.setup == Setup::NotInteractableButton) button->SetInteractable(false);
        if (c.setup == Setup::NotInteractableGroup) group->interactable = false;
        if (c.setup == Setup::NotBlockingGroup) group->blocksRaycasts = false;

        // The point (250, 250) lies inside both boxes, so the result depends on the setup and not
        // on the position.
        events().PointerDown({250, 250});
        // Checked between press and release, because a release brings the scale back and would
        // hide a wrong reaction.
        EXPECT_EQ(button->transform()->localScale, (Vec2{1, 1})) << "an ignored press must not look pressed";
        events().PointerUp({250, 250});
        EXPECT_EQ(top.count, c.topClicks);
        EXPECT_EQ(below.count, c.belowClicks);
    }
}

TEST_F(EventRoutingTest, ARectMaskClipsHitsToItsRectangle) {
    Clicked inside;
    GameObject* viewport = GameObject::Create("viewport");
    viewport->transform()->Place({0, 0}, {100, 100}, {200, 200});
    viewport->AddComponent<engine::RectMask>();
    // The mask shows 100 to 300 across. The tap at x = 350 is on the box but outside the mask,
    // while x = 150 is inside both.
    ClickCounter(Box("wide", {0, 0, 400, 200}, viewport), inside);  // reaches x = 500 on the canvas

    world.TapAt({350, 150});
    EXPECT_EQ(inside.count, 0);
    world.TapAt({150, 150});
    EXPECT_EQ(inside.count, 1);
}

// Counts each stage of a drag separately, so a test can tell a missing stage from a repeated one.
class DragProbe : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
public:
    int downs = 0, begins = 0, drags = 0, ends = 0;
    Vec2 lastDragAt;
    void OnPointerDown(const engine::PointerEvent&) override { ++downs; }
    void OnBeginDrag(const engine::PointerEvent&) override { ++begins; }
    void OnDrag(const engine::PointerEvent& e) override {
        ++drags;
        lastDragAt = e.position;
    }
    void OnEndDrag(const engine::PointerEvent&) override { ++ends; }
};

TEST_F(EventRoutingTest, ADragBeginsOnlyPastTheThresholdAndEndsOnRelease) {
    auto* probe = Box("grid", {100, 100, 400, 400})->AddComponent<DragProbe>();
    events().PointerDown({200, 200});
    // The distance from the press is sqrt(4 * 4 + 3 * 3) = 5.
    events().PointerMove({204, 203});  // 5 units: still a press
    EXPECT_EQ(probe->begins, 0);
    EXPECT_EQ(probe->drags, 0);

    // Ten units from the press, this move begins the drag and is also delivered as its first
    // OnDrag. With the next move that makes one begin and two drags.
    events().PointerMove({210, 200});
    events().PointerMove({700, 200});  // outside the object: the drag stays with it
    EXPECT_EQ(probe->begins, 1);
    EXPECT_EQ(probe->drags, 2);
    EXPECT_EQ(probe->lastDragAt, (Vec2{700, 200}));

    events().PointerUp({700, 200});
    EXPECT_EQ(probe->ends, 1);
    EXPECT_EQ(probe->downs, 1);
}

TEST_F(EventRoutingTest, APressedButtonShrinksTo96PercentAndComesBack) {
    Clicked c;
    GameObject* o = Box("btn", {100, 100, 200, 80});
    ClickCounter(o, c);
    // A scale other than 1 shows that the shrink multiplies the button's own scale, 2 * 0.96 =
    // 1.92, and that the release restores 2 rather than 1.
    o->transform()->SetLocalScale(2.0f);

    // The centre is read after scaling, so the press lands on the button wherever the scaling has
    // put it.
    events().PointerDown(o->transform()->WorldRect().center());
    EXPECT_FLOAT_EQ(o->transform()->localScale.x, 1.92f);
    EXPECT_FLOAT_EQ(o->transform()->localScale.y, 1.92f);
    events().PointerUp({1200, 700});  // released elsewhere: no click, but the look comes back
    EXPECT_EQ(o->transform()->localScale, (Vec2{2, 2}));
    EXPECT_EQ(c.count, 0);

    events().PointerDown(o->transform()->WorldRect().center());
    // No release follows here, so hiding the button must itself undo the pressed look.
    o->SetActive(false);  // hidden while held
    EXPECT_EQ(o->transform()->localScale, (Vec2{2, 2}));
}

}  // namespace
