// Picture detail on its real template, and its scenes.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "content/pictures/PictureSelection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/AnswerFeedback.h"
#include "game/core/GameHelper.h"
#include "game/games/g11_picture_detail/DetailPictures.h"
#include "game/games/g11_picture_detail/DetailScene.h"
#include "game/games/g11_picture_detail/PictureDetailGame.h"
#include "game/games/g11_picture_detail/PictureDetailTemplate.h"
#include "game/modes/IqTestMode.h"
#include "game/support/GameTest.h"
#include "game/support/ModeStandIns.h"
#include "support/World.h"

namespace {

using game::DetailScene;
using game::PictureDetailGame;
using game::GameHelper;

constexpr float kDt = 0.05f;

class PictureDetailGameTest : public gametest::GameTest {
protected:
    // Difficulty and survival are read from the statics, so callers set them first. The pictures
    // are registered before the scene is built because the board draws them.
    void StartGame() {
        game::RegisterDetailPictures();
        world.NewScene("G11", [](engine::Scene&) { game::BuildPictureDetailTemplate(nullptr); });
        modes = gametest::MakeModeStandIns();
        detail = world.scene().FindObjectOfType<PictureDetailGame>();
        ASSERT_NE(detail, nullptr);
        // The first board comes after its pictures are drawn, a few frames in.
        ASSERT_TRUE(world.StepUntil([&] { return !detail->stopped; }, 1, kDt));
    }
    // The path has to match the object names in the template exactly, including this spelling.
    engine::Image* Picture(int k) { return detail->cards[k]->Find("face/Imatge")->GetComponent<engine::Image>(); }

    testsupport::World world;
    gametest::ModeStandIns modes;
    PictureDetailGame* detail = nullptr;
};

TEST_F(PictureDetailGameTest, EveryCardShowsTheSamePictureRoundADifferentSpotAndOneSpotIsMarked) {
    struct Case {
        int difficulty, cards;
        float seconds;
    };
    for (Case c : {Case{1, 2, 25}, Case{2, 4, 30}, Case{3, 8, 40}}) {
        SCOPED_TRACE(c.difficulty);
        GameHelper::difficulty = c.difficulty;
        StartGame();
        ASSERT_EQ(detail->cards.size(), static_cast<size_t>(c.cards));
        EXPECT_EQ(detail->timeLimit, c.seconds);
        const std::string& shown = detail->sampleCard->GetChild(0)->GetComponent<engine::Image>()->SpriteName();
        std::set<std::pair<float, float>> offsets;
        for (int k = 0; k < c.cards; ++k) {
            EXPECT_EQ(Picture(k)->SpriteName(), shown);
            const engine::Vec2 at = Picture(k)->transform()->anchoredPosition;
            const engine::Vec2 spot = DetailScene::Spots()[detail->cardSpots[k]];
            // The enlarged picture is moved opposite to the spot, which brings the spot to the
            // middle of the card. With a zoom of 2, a spot at x = 100 needs the picture at x =
            // -200.
            EXPECT_FLOAT_EQ(at.x, -spot.x * detail->zoom);
            EXPECT_FLOAT_EQ(at.y, -spot.y * detail->zoom);
            // Cards on the same spot would produce identical offsets and collapse into one set
            // entry, so the set's size shows whether the spots differ.
            offsets.insert({at.x, at.y});
        }
        EXPECT_EQ(offsets.size(), static_cast<size_t>(c.cards)) << "no two cards share a spot";
        int shownMarkers = 0;
        for (int m = 0; m < detail->spotMarkers->childCount(); ++m) {
            const bool active = detail->spotMarkers->GetChild(m)->activeSelf();
            shownMarkers += active;
            if (active) {
                // Markers and spots share one numbering, so the active marker's child index must
                // be the right card's spot number.
                EXPECT_EQ(m, detail->cardSpots[detail->rightCard]);
            }
        }
        EXPECT_EQ(shownMarkers, 1);
        // A close-up never reaches past the picture's edge.
        const float reach = (detail->cards[0]->Find("face")->transform()->sizeDelta.x / 2) / detail->zoom;
        // Half the face width divided by the zoom is how far the close-up reaches in picture
        // units: a face 200 wide at zoom 4 reaches 25. Spots keep at least the edge margin from
        // the border, so a reach within that margin stays inside the picture.
        EXPECT_LE(reach, DetailScene::kEdgeMargin);
    }
}

TEST_F(PictureDetailGameTest, OneWrongCardEndsTheSampleWithoutPoints) {
    StartGame();
    const int wrong = detail->rightCard == 0 ? 1 : 0;
    ASSERT_TRUE(world.Tap(detail->cards[wrong]));
    // The tap does not stop the game itself; it cuts the clock to a tenth of a second and lets the
    // normal time-out end the sample.
    EXPECT_FLOAT_EQ(detail->timeLeft, 0.1f);
    EXPECT_EQ(game::AnswerFeedback::ShownOn(detail->cards[wrong]), game::AnswerFeedback::Kind::Wrong);
    EXPECT_FALSE(detail->cards[wrong]->GetComponent<engine::Button>()->interactable());
    // Three frames of 0.05 make 0.15 seconds, enough to run out the remaining 0.1.
    world.Step(3, kDt);
    EXPECT_TRUE(detail->stopped);
    EXPECT_FALSE(detail->loadingLayer->activeSelf()) << "the wrong answer is held first";
    world.StepSeconds(game::AnswerFeedback::kHold, kDt);
    EXPECT_TRUE(detail->loadingLayer->activeSelf());
    ASSERT_TRUE(world.StepUntil([&] { return detail->currentRepetition == 2 && !detail->stopped; }, 3, kDt));
    EXPECT_EQ(game::IqTestMode::score, 0);
    // The mark must not carry over to the card at the same index on the next board.
    EXPECT_EQ(game::AnswerFeedback::ShownOn(detail->cards[wrong]), std::nullopt);

    ASSERT_TRUE(world.Tap(detail->cards[detail->rightCard]));
    EXPECT_EQ(game::AnswerFeedback::ShownOn(detail->cards[detail->rightCard]), game::AnswerFeedback::Kind::Right);
    // The score was still 0 after the first sample, so all of these points come from this one
    // right answer.
    EXPECT_GT(game::IqTestMode::score, 1.4f);
}

TEST_F(PictureDetailGameTest, InSurvivalAWrongCardEndsTheRun) {
    GameHelper::survival = true;
    StartGame();
    ASSERT_TRUE(world.Tap(detail->cards[detail->rightCard == 0 ? 1 : 0]));
    EXPECT_EQ(modes.Called(), "SurvivalMode.FinishGame");
}

TEST(DetailSceneTest, EachSceneHasEightSpotsOfPicturesNoOneCouldConfuse) {
    const auto& spots = DetailScene::Spots();
    for (size_t i = 0; i < spots.size(); ++i) {
        // A spot's distance from the centre plus the margin may not pass half the picture's size;
        // the small addition only absorbs float rounding.
        EXPECT_LE(std::fabs(spots[i].x) + DetailScene::kEdgeMargin, DetailScene::kPictureSize / 2 + 1e-3f);
        EXPECT_LE(std::fabs(spots[i].y) + DetailScene::kEdgeMargin, DetailScene::kPictureSize / 2 + 1e-3f);
        for (size_t j = i + 1; j < spots.size(); ++j) {
            // Straight-line distance between centres, tested once per pair since j starts after i.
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
            // The comma keeps name boundaries distinct, so "ab" then "c" differs from "a" then
            // "bc". Order counts too: the same pictures in another order make another key.
            key += name + ",";
        }
        // A set drops repeats, so two pictures from one group would lower the count unless others
        // made up for it.
        EXPECT_EQ(groups.size(), 8u) << "scene " << n;
        EXPECT_FALSE(scene.shapes.empty());
        scenes.insert(key);
        EXPECT_EQ(DetailScene::Make(n).pictures, scene.pictures) << "a scene follows from its number";
    }
    EXPECT_EQ(scenes.size(), static_cast<size_t>(DetailScene::kScenes));
}

}  // namespace
