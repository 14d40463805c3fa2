// The cube tower on its real template: one right picture per tower, wrong picks that
// leave everything open, and the slider between towers.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/core/GameHelper.h"
#include "game/games/g07_cubes/G7_Cubes.h"
#include "game/games/g07_cubes/G7_CubesTemplate.h"
#include "game/games/g07_cubes/TowerView.h"
#include "game/modes/TestGame.h"
#include "game/support/GameState.h"
#include "game/support/ModeStandIns.h"
#include "support/World.h"

namespace {

using game::G7_Cubes;
using game::GameHelper;
using game::TowerRules;

// One frame of play. The tests step by it when they need to see what the very next frame does with
// a state that a tap has left behind.
constexpr float kDt = 0.05f;

class G7_CubesTest : public gametest::GameTest {
protected:
    // Difficulty and practice settings have to be in place before this call, because the board is
    // built and its first tower made here. It may run several times in one test: each run builds a
    // fresh scene and points cubes at the new game object.
    void StartGame() {
        world.NewScene("G7", [](engine::Scene&) { game::BuildG7_CubesTemplate(nullptr); });
        modes = gametest::MakeModeStandIns();
        cubes = world.scene().FindObjectOfType<G7_Cubes>();
        ASSERT_NE(cubes, nullptr);
        world.Step(1, kDt);
        ASSERT_EQ(cubes->ACTUAL_REPETITION, 1);
        ASSERT_FALSE(cubes->STOP_GAME) << "the first tower is there at once";
    }
    // The picture node itself only holds the place images. Its parent is the object that is
    // switched on or off and that takes the tap.
    engine::GameObject* Cell(int picture) { return cubes->arrayOpCubos[picture]->parent(); }
    // What picture k shows, read back from its place images.
    game::Tower Shown(int k) {
        game::Tower t;
        for (int level = 1; level <= 3; ++level) {
            for (int place = 1; place <= 9; ++place) {
                engine::GameObject* image = cubes->arrayOpCubos[k]->Find(TowerRules::PlacePath(level, place));
                // -1 stands for a place without a cube, which is what a hidden image means. An
                // active image whose colour matches no entry of arrayMaterials also reads as -1,
                // so a wrongly coloured cube makes the comparison with the tower fail.
                int material = -1;
                if (image->activeSelf()) {
                    const engine::Color c = image->GetComponent<engine::RawImage>()->color();
                    for (size_t m = 0; m < cubes->arrayMaterials.size(); ++m) {
                        if (cubes->arrayMaterials[m] == c) material = static_cast<int>(m);
                    }
                }
                t[TowerRules::Index(level, place)] = material;
            }
        }
        return t;
    }

    testsupport::World world;
    gametest::ModeStandIns modes;
    G7_Cubes* cubes = nullptr;
};

TEST_F(G7_CubesTest, OnlyTheRightPictureLooksLikeTheTowerAndEasyTouchesFourCells) {
    struct Case {
        int dificultad, pictures;
    };
    for (Case c : {Case{1, 4}, Case{2, 9}, Case{3, 12}}) {
        SCOPED_TRACE(c.dificultad);
        GameHelper::DIFICULTAD = c.dificultad;
        GameHelper::PRACTICE = true;  // six towers per game
        StartGame();
        EXPECT_EQ(cubes->TIME_PROGRESS_BAR, 15);
        for (int tower = 1; tower <= 6; ++tower) {
            // Both conditions matter: the repetition number tells which tower it is, and STOP_GAME
            // tells whether it can be played yet. For tower 1 they hold already after StartGame;
            // later towers need frames to pass after the tap.
            ASSERT_TRUE(world.StepUntil([&] { return cubes->ACTUAL_REPETITION == tower && !cubes->STOP_GAME; }, 3, kDt));
            EXPECT_EQ(cubes->torreCubos->tower, cubes->tower);
            for (int k = 0; k < 12; ++k) {
                // Just the front part of posOpcions is in play, for example its first 4 entries at
                // difficulty 1, and entry 0 is the right picture. A find that ends at the end of
                // that part means picture k has to be hidden.
                const bool inPlay = std::find(cubes->posOpcions.begin(), cubes->posOpcions.begin() + c.pictures, k) !=
                                    cubes->posOpcions.begin() + c.pictures;
                ASSERT_EQ(Cell(k)->activeSelf(), inPlay) << k;
                if (!inPlay) continue;
                const bool right = k == cubes->posOpcions[0];
                ASSERT_EQ(Shown(k) == cubes->tower, right) << k;
                if (!right) {
                    // Being a different tower is not enough for a wrong picture. Two towers can
                    // differ in a covered cube alone, and a player looking from above could not
                    // tell them apart.
                    ASSERT_FALSE(TowerRules::SameFromAbove(Shown(k), cubes->tower)) << k;
                }
            }
            ASSERT_TRUE(world.Tap(Cell(cubes->posOpcions[0])));
        }
    }
}

TEST_F(G7_CubesTest, AWrongPickCostsEightSecondsAndLeavesThePictureOpen) {
    StartGame();
    const int wrong = cubes->posOpcions[1];
    // Read after the start, since the first frame may already have used some of the 15 seconds.
    // Two picks cost 16, so the second one brings even a full timer down to -1.
    const float before = cubes->timeLeft;
    ASSERT_TRUE(world.Tap(Cell(wrong)));
    EXPECT_FLOAT_EQ(cubes->timeLeft, before - 8);
    EXPECT_FALSE(cubes->STOP_GAME);
    ASSERT_TRUE(world.Tap(Cell(wrong)));
    EXPECT_LE(cubes->timeLeft, 0) << "the same picture can be picked again, and costs again";
    world.Step(1, kDt);
    EXPECT_TRUE(cubes->STOP_GAME) << "the tower ends as a time-out at the next frame";
    EXPECT_TRUE(cubes->loadingLayer->activeSelf());
    EXPECT_EQ(game::TestGame::SCORE, 0);
}

TEST_F(G7_CubesTest, BetweenTowersTheSliderIsLockedAndTurnedBack) {
    StartGame();
    engine::Slider* slider = cubes->mainSlider;
    // Moving to one end first gives the reset something to undo: the yaw leaves -30 and the right
    // arrow goes out, so the checks after the next tower cannot pass on untouched values.
    slider->SetValue(slider->minValue());
    EXPECT_FLOAT_EQ(cubes->zonaRotarYaw(), slider->minValue());
    EXPECT_TRUE(cubes->left->activeSelf());
    EXPECT_FALSE(cubes->right->activeSelf());

    ASSERT_TRUE(world.Tap(Cell(cubes->posOpcions[0])));
    EXPECT_GT(game::TestGame::SCORE, 1.4f);
    // Checked before any frame is stepped, so the lock has to come from the tap itself and not
    // from a later update.
    EXPECT_FALSE(slider->interactable());
    ASSERT_TRUE(world.StepUntil([&] { return cubes->ACTUAL_REPETITION == 2; }, 3, kDt));
    EXPECT_TRUE(slider->interactable());
    EXPECT_FLOAT_EQ(slider->value(), -30);
    EXPECT_FLOAT_EQ(cubes->zonaRotarYaw(), -30);
    EXPECT_TRUE(cubes->left->activeSelf());
    EXPECT_TRUE(cubes->right->activeSelf());
}

}  // namespace
