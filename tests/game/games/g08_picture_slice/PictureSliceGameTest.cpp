// The picture slice on its real template, and its rules.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "content/pictures/PicturePool.h"
#include "content/pictures/PictureSelection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/AnswerFeedback.h"
#include "game/core/GameHelper.h"
#include "game/games/g08_picture_slice/PictureSliceGame.h"
#include "game/games/g08_picture_slice/PictureSliceTemplate.h"
#include "game/games/g08_picture_slice/SliceRules.h"
#include "game/modes/IqTestMode.h"
#include "game/support/GameTest.h"
#include "game/support/ModeStandIns.h"
#include "support/World.h"

namespace {

using game::PictureSliceGame;
using game::GameHelper;

constexpr float kDt = 0.05f;

class PictureSliceGameTest : public gametest::GameTest {
protected:
    void StartGame() {
        content::PicturePool::Register();
        world.NewScene("G8", [](engine::Scene&) { game::BuildPictureSliceTemplate(nullptr); });
        modes = gametest::MakeModeStandIns();
        slice = world.scene().FindObjectOfType<PictureSliceGame>();
        ASSERT_NE(slice, nullptr);
        // The first board comes after its pictures are drawn, a few frames in.
        ASSERT_TRUE(world.StepUntil([&] { return !slice->stopped; }, 1, kDt));
    }
    engine::Image* Sample() { return slice->sampleCard->GetChild(0)->GetComponent<engine::Image>(); }
    int Right() {
        for (int i = 0; i < static_cast<int>(slice->cards.size()); ++i) {
            if (slice->CardPicture(i) == slice->SampleName()) return i;
        }
        return -1;
    }

    testsupport::World world;
    gametest::ModeStandIns modes;
    PictureSliceGame* slice = nullptr;
};

TEST_F(PictureSliceGameTest, TheSampleIsASliceOfExactlyOneCardOfTheBoard) {
    struct Case {
        int difficulty, cards;
        float shown;
    };
    for (Case c : {Case{1, 8, 0.25f}, Case{2, 12, 0.125f}, Case{3, 16, 0.05f}}) {
        SCOPED_TRACE(c.difficulty);
        GameHelper::difficulty = c.difficulty;
        StartGame();
        ASSERT_EQ(slice->cards.size(), static_cast<size_t>(c.cards));
        EXPECT_FLOAT_EQ(Sample()->fillAmount(), c.shown);
        EXPECT_EQ(Sample()->type, engine::Image::Type::Filled);
        std::set<std::string> groups;
        int matching = 0;
        for (int i = 0; i < c.cards; ++i) {
            const std::string name = slice->CardPicture(i);
            matching += name == slice->SampleName();
            groups.insert(std::string(content::PictureSelection::GroupOf(name.substr(content::PicturePool::kPrefix.size()))));
        }
        EXPECT_EQ(matching, 1);
        EXPECT_EQ(groups.size(), static_cast<size_t>(c.cards)) << "no two look-alikes on a board";
    }
}

TEST_F(PictureSliceGameTest, AWrongCardStaysDisabledAndMarkedWrongUntilTheNextSample) {
    StartGame();
    const int right = Right();
    ASSERT_GE(right, 0);
    const int wrong = right == 0 ? 1 : 0;
    engine::GameObject* card = slice->cards[wrong];
    const float before = slice->timeLeft;
    ASSERT_TRUE(world.Tap(card));
    EXPECT_FLOAT_EQ(slice->timeLeft, before - 8);
    EXPECT_FALSE(card->GetComponent<engine::Button>()->interactable());
    EXPECT_EQ(game::AnswerFeedback::ShownOn(card), game::AnswerFeedback::Kind::Wrong);
    EXPECT_FALSE(slice->stopped);
    world.Tap(card);
    EXPECT_FLOAT_EQ(slice->timeLeft, before - 8) << "a disabled card takes no second tap";

    world.Step(10, kDt);
    EXPECT_EQ(game::AnswerFeedback::ShownOn(card), game::AnswerFeedback::Kind::Wrong);
    ASSERT_TRUE(world.Tap(slice->cards[right]));
    EXPECT_GT(game::IqTestMode::score, 0.5f);
    ASSERT_TRUE(world.StepUntil([&] { return slice->currentRepetition == 2 && !slice->stopped; }, 3, kDt));
    EXPECT_TRUE(card->GetComponent<engine::Button>()->interactable());
    EXPECT_EQ(card->GetComponent<engine::RawImage>()->color(), engine::Color::White());
}

TEST(SliceRulesTest, TheCutStartsWhereTheDrawingDoes) {
    // A 6 x 4 picture whose drawing covers columns 2..3 of rows 1..2 (one faint pixel aside).
    std::vector<uint32_t> pixels(6 * 4, 0x00FFFFFF);
    for (int y = 1; y <= 2; ++y) {
        for (int x = 2; x <= 3; ++x) pixels[y * 6 + x] = 0xFF102030;
    }
    pixels[0] = 0x10FFFFFF;
    const game::SliceRules::Box box = game::SliceRules::Covered(pixels.data(), 6, 4, 6);
    EXPECT_EQ(box.x, 2);
    EXPECT_EQ(box.y, 1);
    EXPECT_EQ(box.w, 2);
    EXPECT_EQ(box.h, 2);
    const std::vector<uint32_t> empty(9, 0);
    const game::SliceRules::Box whole = game::SliceRules::Covered(empty.data(), 3, 3, 3);
    EXPECT_EQ(whole.w, 3);
    EXPECT_EQ(whole.h, 3);
    EXPECT_EQ(game::SliceRules::CutFor(0), game::SliceCut::FromLeft);
    EXPECT_EQ(game::SliceRules::CutFor(1), game::SliceCut::FromTop);
    EXPECT_EQ(game::SliceRules::CutFor(2), game::SliceCut::Radial);
}

}  // namespace
