// Picture detail on its real template, and its scenes.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "content/pictures/PictureSelection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameHelper.h"
#include "game/games/g11_patterns/DetailPictures.h"
#include "game/games/g11_patterns/DetailScene.h"
#include "game/games/g11_patterns/G11_Patterns.h"
#include "game/games/g11_patterns/G11_PatternsTemplate.h"
#include "game/modes/TestGame.h"
#include "game/support/GameState.h"
#include "game/support/ModeStandIns.h"
#include "support/World.h"

namespace {

using game::DetailScene;
using game::G11_Patterns;
using game::GameHelper;

constexpr float kDt = 0.05f;

class G11_PatternsTest : public gametest::GameTest {
protected:
    // The ASSERT macros need a void function, and a failure in one leaves only this helper, not
    // the calling test. A second call builds a new scene, so detail is looked up afresh.
    void StartGame() {
        game::RegisterDetailPictures();
        world.NewScene("G11", [](engine::Scene&) { game::BuildG11_PatternsTemplate(nullptr); });
        modes = gametest::MakeModeStandIns();
        detail = world.scene().FindObjectOfType<G11_Patterns>();
        ASSERT_NE(detail, nullptr);
        // The first board comes after its pictures are drawn, a few frames in.
        ASSERT_TRUE(world.StepUntil([&] { return !detail->STOP_GAME; }, 1, kDt));
    }
    // Nothing on this path is checked for null, so StartGame must have run and k must be below the
    // number of cards.
    engine::Image* Picture(int k) { return detail->listaCartas[k]->Find("face/Imatge")->GetComponent<engine::Image>(); }

    testsupport::World world;
    gametest::ModeStandIns modes;
    G11_Patterns* detail = nullptr;
};

TEST_F(G11_PatternsTest, EveryCardShowsTheSamePictureRoundADifferentSpotAndOneSpotIsMarked) {
    struct Case {
        int dificultad, cards;
        float seconds;
    };
    for (Case c : {Case{1, 2, 25}, Case{2, 4, 30}, Case{3, 8, 40}}) {
        SCOPED_TRACE(c.dificultad);
        GameHelper::DIFICULTAD = c.dificultad;
        StartGame();
        ASSERT_EQ(detail->listaCartas.size(), static_cast<size_t>(c.cards));
        EXPECT_EQ(detail->TIME_PROGRESS_BAR, c.seconds);
        const std::string& shown = detail->cartaShapes->GetChild(0)->GetComponent<engine::Image>()->SpriteName();
        std::set<std::pair<float, float>> offsets;
        for (int k = 0; k < c.cards; ++k) {
            EXPECT_EQ(Picture(k)->SpriteName(), shown);
            const engine::Vec2 at = Picture(k)->transform()->anchoredPosition;
            const engine::Vec2 spot = DetailScene::Spots()[detail->RANDOM_POSITIONS[k]];
            // Shifting the picture by the negated, zoomed spot brings that spot to where the
            // picture's origin would lie unshifted. At zoom 2, a spot at (100, -50) gives an
            // offset of (-200, 100).
            EXPECT_FLOAT_EQ(at.x, -spot.x * detail->zoom);
            EXPECT_FLOAT_EQ(at.y, -spot.y * detail->zoom);
            offsets.insert({at.x, at.y});
        }
        // The set merges equal offsets, so it reaches the card count only when no two cards have
        // the same one.
        EXPECT_EQ(offsets.size(), static_cast<size_t>(c.cards)) << "no two cards share a spot";
        int shownMarkers = 0;
        for (int m = 0; m < detail->positionsList->childCount(); ++m) {
            const bool active = detail->positionsList->GetChild(m)->activeSelf();
            shownMarkers += active;
            if (active) {
                // Markers are numbered by spot, not by card: POS_ACTIVE picks the right card and
                // RANDOM_POSITIONS turns that card into its spot.
                EXPECT_EQ(m, detail->RANDOM_POSITIONS[detail->POS_ACTIVE]);
            }
        }
        EXPECT_EQ(shownMarkers, 1);
        // A close-up never reaches past the picture's edge.
        const float reach = (detail->listaCartas[0]->Find("face")->transform()->sizeDelta.x / 2) / detail->zoom;
        // Dividing half the face's width by the zoom turns it into picture units: a face 200 wide
        // at zoom 4 reaches 25 units from the spot. The spots keep kEdgeMargin from the edge, so a
        // reach within it stays on the picture.
        EXPECT_LE(reach, DetailScene::kEdgeMargin);
    }
}

TEST_F(G11_PatternsTest, OneWrongCardEndsTheSampleWithoutPoints) {
    StartGame();
    // The smallest board has two cards, so index 0 or 1 is always there to serve as the wrong one.
    const int wrong = detail->POS_ACTIVE == 0 ? 1 : 0;
    ASSERT_TRUE(world.Tap(detail->listaCartas[wrong]));
    EXPECT_FLOAT_EQ(detail->timeLeft, 0.1f);
    EXPECT_EQ(Picture(wrong)->color(), GameHelper::colorFallo) << "the feedback colours the picture";
    EXPECT_FALSE(detail->listaCartas[wrong]->GetComponent<engine::Button>()->interactable());
    // Three steps make 0.15 s, enough to run out the 0.1 s that the wrong tap left on the clock.
    world.Step(3, kDt);
    EXPECT_TRUE(detail->STOP_GAME);
    EXPECT_TRUE(detail->loadingLayer->activeSelf());
    // Both conditions are needed: the second repetition must have been counted and its board must
    // be open to taps.
    ASSERT_TRUE(world.StepUntil([&] { return detail->ACTUAL_REPETITION == 2 && !detail->STOP_GAME; }, 3, kDt));
    EXPECT_EQ(game::TestGame::SCORE, 0);
    EXPECT_EQ(Picture(wrong)->color(), engine::Color::White());

    ASSERT_TRUE(world.Tap(detail->listaCartas[detail->POS_ACTIVE]));
    EXPECT_EQ(Picture(detail->POS_ACTIVE)->color(), GameHelper::colorAcierto);
    EXPECT_GT(game::TestGame::SCORE, 1.4f);
}

TEST_F(G11_PatternsTest, InSurvivalAWrongCardEndsTheRun) {
    GameHelper::SURVIVOR = true;
    StartGame();
    ASSERT_TRUE(world.Tap(detail->listaCartas[detail->POS_ACTIVE == 0 ? 1 : 0]));
    EXPECT_EQ(modes.Called(), "SurvivalGame.FinishGame");
}

TEST(DetailSceneTest, EachSceneHasEightSpotsOfPicturesNoOneCouldConfuse) {
    const auto& spots = DetailScene::Spots();
    for (size_t i = 0; i < spots.size(); ++i) {
        // The small slack absorbs float rounding for a spot that lies exactly at the margin.
        EXPECT_LE(std::fabs(spots[i].x) + DetailScene::kEdgeMargin, DetailScene::kPictureSize / 2 + 1e-3f);
        EXPECT_LE(std::fabs(spots[i].y) + DetailScene::kEdgeMargin, DetailScene::kPictureSize / 2 + 1e-3f);
        for (size_t j = i + 1; j < spots.size(); ++j) {
            // Starting j at i + 1 compares each pair once. Centres at least one picture size apart
            // keep circles of that diameter from overlapping.
            EXPECT_GE(std::hypot(spots[i].x - spots[j].x, spots[i].y - spots[j].y), DetailScene::kSpotPictureSize) << i << " " << j;
        }
    }
    std::set<std::string> scenes;
    for (int n = 0; n < DetailScene::kScenes; ++n) {
        const DetailScene scene = DetailScene::Make(n);
        std::set<std::string> groups;
        std::string key;
        for (const std::string& name : scene.pictures) {
            groups.insert(std::string(content::PictureSelection::GroupOf(name)));
            // The key keeps the order of the pictures, so two scenes with the same pictures on
            // different spots count as different.
            key += name + ",";
        }
        EXPECT_EQ(groups.size(), 8u) << "scene " << n;
        EXPECT_FALSE(scene.shapes.empty());
        scenes.insert(key);
        EXPECT_EQ(DetailScene::Make(n).pictures, scene.pictures) << "a scene follows from its number";
    }
    EXPECT_EQ(scenes.size(), static_cast<size_t>(DetailScene::kScenes));
}

}  // namespace
