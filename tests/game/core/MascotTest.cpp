// The mascot as a widget: each mood's motion stays inside its box, lasts no longer than
// the look allows and stands still at time scale 0; a mood goes back to calm after its
// hold; the picture follows the mood and the side it faces; and what a mascot must keep
// clear of is read from what a screen shows and takes presses on.
#include "game/core/Mascot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/mascot/MascotPictures.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/GameHelper.h"
#include "game/core/MascotPlacement.h"
#include "game/core/UiKit.h"
#include "game/support/GameTest.h"
#include "support/World.h"

namespace {

using engine::Rect;
using game::Mascot;
using Mood = game::Mascot::Mood;

// One frame at 60 per second. The tests pass it explicitly, so the limits on motion length can be
// stated as one step more or less.
constexpr float kDt = 1.0f / 60.0f;

class MascotTest : public gametest::GameTest {
protected:
    // The picture provider is registered before the scene is built, so that it is in place when
    // Create runs. The step afterwards lets the new scene settle before a test reads any
    // rectangle.
    void SetUp() override {
        GameTest::SetUp();
        content::RegisterMascotProvider();
        world.NewScene("Mascot", [this](engine::Scene&) {
            mascot = Mascot::Create(game::ui::Fill(nullptr, "Canvas"), "mascot", game::ui::kBottomLeft, {24, -24}, 100);
        });
        world.Step();
    }
    // The slack of a hundredth absorbs float rounding in the computed rectangles, so a figure that
    // exactly touches its box still counts as inside.
    static bool Inside(const Rect& inner, const Rect& outer) {
        constexpr float kSlack = 0.01f;
        return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
               inner.yMax() <= outer.yMax() + kSlack;
    }
    testsupport::World world;
    // Set by the callback given to NewScene; the tests use it without checking for null.
    Mascot* mascot = nullptr;
};

TEST_F(MascotTest, EachMotionStaysInsideTheBoxAndEndsWithinItsTime) {
    const Rect box = mascot->Box();
    // Width 100 gives height 125, and the offset of 24 from the bottom left corner puts the top at
    // 720 - 24 - 125 = 571.
    EXPECT_EQ(box, (Rect{24, 720 - 24 - 125, 100, 125}));
    const Rect rest = mascot->figure()->transform()->WorldRect();
    struct Case {
        Mood mood;
        float seconds;  // the motion's length: a bounce or an answer's feedback
        bool up;        // a hop rather than a nod
    };
    for (const Case& c : {Case{Mood::Greeting, Mascot::kBounceSeconds, true}, Case{Mood::Proud, Mascot::kBounceSeconds, true},
                          Case{Mood::Happy, Mascot::kFeedbackSeconds, true}, Case{Mood::Encouraging, Mascot::kFeedbackSeconds, false}}) {
        SCOPED_TRACE(std::string(content::MascotMoodName(c.mood)));
        mascot->Play(c.mood);
        EXPECT_EQ(mascot->mood(), c.mood);
        EXPECT_EQ(mascot->figure()->SpriteName(), content::MascotPicturePath(c.mood, 128, false));
        float farthest = 0, moved = 0;
        // The limit of one second ends the loop if a motion never finishes; the length check below
        // then reports it instead of the test hanging.
        while (mascot->Moving() && moved < 1) {
            world.Step(1, kDt);
            moved += kDt;
            const Rect now = mascot->figure()->transform()->WorldRect();
            EXPECT_TRUE(Inside(now, box)) << "at " << moved << " s the figure is at y " << now.y;
            farthest = std::max(farthest, std::abs(now.y - rest.y));
            // y grows downwards, so a hop may only make it smaller than at rest.
            if (c.up) {
                EXPECT_LE(now.y, rest.y + 0.01f);
            }
        }
        // Time is counted in whole frames, so the measured length may be off by one step in either
        // direction.
        EXPECT_LE(moved, c.seconds + kDt);
        EXPECT_GE(moved, c.seconds - kDt);
        EXPECT_GT(farthest, 3) << "it visibly moves";
        EXPECT_EQ(mascot->figure()->transform()->WorldRect(), rest) << "back on its feet";
        EXPECT_EQ(mascot->Box(), box);
    }
}

TEST_F(MascotTest, AHelpLayersTimeScaleHoldsItStillAndAMoodGoesBackToCalmAfterItsHold) {
    mascot->Play(Mood::Happy);
    world.Step(3, kDt);
    const Rect midway = mascot->figure()->transform()->WorldRect();
    // This is a global value, so it is set back to 1 further down before the rest of the motion is
    // played.
    engine::Time::timeScale = 0;
    world.StepSeconds(2, kDt);
    EXPECT_EQ(mascot->figure()->transform()->WorldRect(), midway);
    EXPECT_EQ(mascot->mood(), Mood::Happy);
    engine::Time::timeScale = 1;
    // Three steps, or 0.05 s, ran before the pause. Together with this stretch that leaves 0.05 s
    // until the hold ends, so the mood is still Happy here, and the 0.2 s that follow go past the
    // end.
    world.StepSeconds(Mascot::kFeedbackSeconds + Mascot::kHoldSeconds - 0.1f, kDt);
    EXPECT_EQ(mascot->mood(), Mood::Happy) << "held a little after its motion";
    world.StepSeconds(0.2f, kDt);
    EXPECT_EQ(mascot->mood(), Mood::Idle);
    EXPECT_EQ(mascot->figure()->SpriteName(), content::MascotPicturePath(Mood::Idle, 128, false));

    // A hold below zero keeps the mood.
    mascot->Play(Mood::Pointing, -1);
    // Pointing has no motion of its own, so nothing moves right after Play.
    EXPECT_FALSE(mascot->Moving());
    world.StepSeconds(5, kDt);
    EXPECT_EQ(mascot->mood(), Mood::Pointing);
}

TEST_F(MascotTest, ThePictureFollowsTheSideItFacesAndTheSizeItIsShownAt) {
    mascot->FaceLeft(true);
    EXPECT_EQ(mascot->figure()->SpriteName(), content::MascotPicturePath(Mood::Idle, 128, true));
    ASSERT_NE(mascot->figure()->sprite(), nullptr);
    // The box is 100 wide and the picture 128; at a width of 64 the 64 picture is taken instead,
    // as the check after MoveTo shows.
    EXPECT_EQ(mascot->figure()->sprite()->width(), 128);
    mascot->MoveTo({400, 300, 64, game::MascotPlacement::BoxSize(64).y});
    EXPECT_EQ(mascot->Box(), (Rect{400, 300, 64, 80}));
    EXPECT_EQ(mascot->figure()->transform()->WorldRect().width, 64);
    EXPECT_EQ(mascot->figure()->SpriteName(), content::MascotPicturePath(Mood::Idle, 64, true));
    EXPECT_FALSE(mascot->figure()->raycastTarget) << "it never takes a press meant for the screen";
}

TEST_F(MascotTest, TheSwitchIsStoredAsShowMascot) {
    EXPECT_TRUE(Mascot::Enabled());
    Mascot::SetEnabled(false);
    EXPECT_FALSE(game::GameHelper::showMascot);
    // The default of -1 tells a value that was never stored from a stored 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SHOW_MASCOT", -1), 0);
    Mascot::SetEnabled(true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SHOW_MASCOT", -1), 1);
}

TEST_F(MascotTest, WhatToKeepClearOfIsWhatShowsOrTakesPressesButNotABackdropOrItself) {
    engine::GameObject* root = game::ui::Fill(nullptr, "screen");
    // A backdrop over the whole screen, an invisible surface over it that takes presses,
    // a card, a hidden card, a clear label-less node, and a turned picture.
    game::ui::Box(root, "backdrop", engine::Color::White(), 0, game::ui::kCenter, {0, 0}, {1280, 720})->raycastTarget = false;
    // Fully transparent but still a raycast target, so it must count because of the presses it
    // takes, even though nothing of it can be seen.
    auto* surface = game::ui::Box(root, "field", engine::Color{1, 1, 1, 0}, 0, game::ui::kCenter, {0, 0}, {1280, 720});
    game::ui::Card(root, "card", game::ui::kCenter, {0, 0}, {200, 100});
    game::ui::Card(root, "hidden", game::ui::kTopLeft, {0, 0}, {50, 50})->gameObject()->SetActive(false);
    game::ui::Node(root, "empty", game::ui::kCenter, {300, 0}, {50, 50});
    auto* turned = game::ui::Box(root, "turned", engine::Color::White(), 0, game::ui::kTopLeft, {100, 100}, {100, 100});
    // Counts only because it is visible. The backdrop is set up the same way, but covers the whole
    // screen and is left out.
    turned->raycastTarget = false;
    turned->transform()->SetRotation(45);
    world.Step();

    std::vector<Rect> taken;
    Mascot::CollectTaken(root, nullptr, taken);
    // The three are field, card and turned, in the order they were added. The backdrop, the
    // inactive card and the empty node are left out.
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0], (Rect{0, 0, 1280, 720})) << "the surface taking presses";
    EXPECT_EQ(taken[1], (Rect{540, 310, 200, 100}));
    // A square of 100 turned by 45 degrees spans its diagonal, 100 * 1.4142 = 141.42, and its
    // centre stays at 150.
    EXPECT_NEAR(taken[2].width, 141.42f, 0.01f) << "a turned picture reaches its half diagonal";
    EXPECT_NEAR(taken[2].center().x, 150, 0.01f);

    taken.clear();
    // Passing the surface as the object to skip leaves the card and the turned picture.
    Mascot::CollectTaken(root, surface->gameObject(), taken);
    EXPECT_EQ(taken.size(), 2u) << "nothing under the object skipped";
}

}  // namespace
