// The cube tower on its real template: one right picture per tower, wrong picks that
// leave everything open, and the slider between towers.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/core/AnswerFeedback.h"
#include "game/core/GameHelper.h"
#include "game/games/g07_cube_tower/CubeTowerGame.h"
#include "game/games/g07_cube_tower/CubeTowerTemplate.h"
#include "game/games/g07_cube_tower/TowerView.h"
#include "game/modes/IqTestMode.h"
#include "game/support/GameTest.h"
#include "game/support/ModeStandIns.h"
#include "support/World.h"

namespace {

using game::CubeTowerGame;
using game::GameHelper;
using game::TowerRules;

// Plays the cube tower in a scene built from its template, with simulated taps and fixed steps of
// 0.05 s, and reads the outcome from the live objects. Each test sets any GameHelper options first
// and then calls StartGame, which builds the scene and leaves the first tower open. From there a
// tap on a picture's cell drives the game, and stepping the world lets time-outs and the change to
// the next tower happen. What the pictures show is turned back into a Tower, so that TowerRules
// can judge it.
constexpr float kDt = 0.05f;

class CubeTowerGameTest : public gametest::GameTest {
protected:
    // Can be called repeatedly in one test: each call replaces the scene and looks the game up
    // again. The single step lets the game open its first tower. It returns void because the
    // ASSERT macros require that.
    void StartGame() {
        world.NewScene("G7", [](engine::Scene&) { game::BuildCubeTowerTemplate(nullptr); });
        modes = gametest::MakeModeStandIns();
        cubes = world.scene().FindObjectOfType<CubeTowerGame>();
        ASSERT_NE(cubes, nullptr);
        world.Step(1, kDt);
        ASSERT_EQ(cubes->currentRepetition, 1);
        ASSERT_FALSE(cubes->stopped) << "the first tower is there at once";
    }
    // The parent of a picture is the cell that takes the tap and is switched off when the picture
    // is not in play.
    engine::GameObject* Cell(int picture) { return cubes->pictureObjects[picture]->parent(); }
    // What picture k shows, read back from its place images.
    game::Tower Shown(int k) {
        game::Tower t;
        for (int level = 1; level <= 3; ++level) {
            for (int place = 1; place <= 9; ++place) {
                engine::GameObject* image = cubes->pictureObjects[k]->Find(TowerRules::PlacePath(level, place));
                int material = -1;
                // A hidden image means no cube, which stays -1 as in a Tower.
                if (image->activeSelf()) {
                    const engine::Color c = image->GetComponent<engine::RawImage>()->color();
                    for (size_t m = 0; m < cubes->cubeMaterials.size(); ++m) {
                        // The colour depends on the level as well as the material, so each
                        // material is tried at this image's level. A colour that matches none also
                        // leaves -1.
                        if (CubeTowerGame::PictureColour(cubes->cubeMaterials[m], level) == c) material = static_cast<int>(m);
                    }
                }
                t[TowerRules::Index(level, place)] = material;
            }
        }
        return t;
    }

    testsupport::World world;
    gametest::ModeStandIns modes;
    CubeTowerGame* cubes = nullptr;
};

TEST_F(CubeTowerGameTest, OnlyTheRightPictureLooksLikeTheTowerAndEasyTouchesFourCells) {
    struct Case {
        int difficulty, pictures;
    };
    for (Case c : {Case{1, 4}, Case{2, 9}, Case{3, 12}}) {
        SCOPED_TRACE(c.difficulty);
        GameHelper::difficulty = c.difficulty;
        GameHelper::practice = true;  // six towers per game
        StartGame();
        EXPECT_EQ(cubes->timeLimit, 15);
        for (int tower = 1; tower <= 6; ++tower) {
            // Both conditions matter: the number alone does not say that the tower is open for an
            // answer.
            ASSERT_TRUE(world.StepUntil([&] { return cubes->currentRepetition == tower && !cubes->stopped; }, 3, kDt));
            EXPECT_EQ(cubes->towerView->tower, cubes->tower);
            for (int k = 0; k < 12; ++k) {
                // The first entries of pictureOrder are the pictures in play, with the right one
                // at the front. std::find returns the end of that range for a picture outside it.
                const bool inPlay = std::find(cubes->pictureOrder.begin(), cubes->pictureOrder.begin() + c.pictures, k) !=
                                    cubes->pictureOrder.begin() + c.pictures;
                ASSERT_EQ(Cell(k)->activeSelf(), inPlay) << k;
                if (!inPlay) continue;
                const bool right = k == cubes->pictureOrder[0];
                // Compared with the top view, not the tower itself, because cubes buried under
                // others are not in the picture.
                ASSERT_EQ(Shown(k) == TowerRules::TopView(cubes->tower), right) << k;
                if (!right) {
                    // Being unequal is not enough, as two towers can differ only in hidden cubes
                    // and still look alike.
                    ASSERT_FALSE(TowerRules::SameFromAbove(Shown(k), cubes->tower)) << k;
                }
            }
            ASSERT_TRUE(world.Tap(Cell(cubes->pictureOrder[0])));
        }
    }
}

TEST_F(CubeTowerGameTest, AWrongPickCostsEightSecondsAndLeavesThePictureOpen) {
    StartGame();
    const int wrong = cubes->pictureOrder[1];
    const float before = cubes->timeLeft;
    ASSERT_TRUE(world.Tap(Cell(wrong)));
    // Equality holds only if the tap itself takes no time off the clock.
    EXPECT_FLOAT_EQ(cubes->timeLeft, before - 8);
    EXPECT_FALSE(cubes->stopped);
    ASSERT_TRUE(world.Tap(Cell(wrong)));
    // Two picks cost 16 seconds, more than a limit of 15.
    EXPECT_LE(cubes->timeLeft, 0) << "the same picture can be picked again, and costs again";
    world.Step(1, kDt);
    EXPECT_TRUE(cubes->stopped) << "the tower ends as a time-out at the next frame";
    EXPECT_FALSE(cubes->loadingLayer->activeSelf()) << "the wrong answer is held first";
    world.StepSeconds(game::AnswerFeedback::kHold, kDt);
    EXPECT_TRUE(cubes->loadingLayer->activeSelf());
    EXPECT_EQ(game::IqTestMode::score, 0);
}

TEST_F(CubeTowerGameTest, BetweenTowersTheSliderIsLockedAndTurnedBack) {
    StartGame();
    engine::Slider* slider = cubes->turnSlider;
    // At its lowest value the slider has room on one side only, so just one arrow shows. It also
    // puts the slider far from -30, so the later check proves a reset.
    slider->SetValue(slider->minValue());
    EXPECT_FLOAT_EQ(cubes->towerYaw(), slider->minValue());
    EXPECT_TRUE(cubes->leftArrow->activeSelf());
    EXPECT_FALSE(cubes->rightArrow->activeSelf());

    ASSERT_TRUE(world.Tap(Cell(cubes->pictureOrder[0])));
    EXPECT_GT(game::IqTestMode::score, 1.4f);
    // The lock comes with the answer itself, before any further step.
    EXPECT_FALSE(slider->interactable());
    ASSERT_TRUE(world.StepUntil([&] { return cubes->currentRepetition == 2; }, 3, kDt));
    EXPECT_TRUE(slider->interactable());
    EXPECT_FLOAT_EQ(slider->value(), -30);
    EXPECT_FLOAT_EQ(cubes->towerYaw(), -30);
    // -30 is well away from both ends, so both arrows are back.
    EXPECT_TRUE(cubes->leftArrow->activeSelf());
    EXPECT_TRUE(cubes->rightArrow->activeSelf());
}

}  // namespace
