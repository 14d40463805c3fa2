// The picture slice on its real template, and its rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <cmath>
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
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "game/games/g08_picture_slice/SliceCheck.h"
#include "game/games/g08_picture_slice/SliceDeal.h"
#include "game/games/g08_picture_slice/SliceRules.h"
#include "game/modes/IqTestMode.h"
#include "game/support/GameTest.h"
#include "game/support/ModeStandIns.h"
#include "support/World.h"

namespace {

using game::PictureSliceGame;
using game::GameHelper;

// Plays the picture slice on its built template through taps and frame steps, then checks the
// cutting and fairness rules on plain pixels. The scene tests share a fixture: settings in
// GameHelper come first, then StartGame builds the scene and leaves `slice` on a board that takes
// taps. The plain tests hand pixels to SliceRules and SliceCheck directly. The fairness test reads
// the whole picture pool once through PoolReadings, then judges a thousand seeded deals per
// difficulty against those readings.
constexpr float kDt = 0.05f;

class PictureSliceGameTest : public gametest::GameTest {
protected:
    // May run several times in one test: each call makes a new scene and finds the game in it
    // again, so card pointers taken from an earlier call must not be carried over. The pool is
    // registered before the template is built, and the call ends only once `stopped` clears and
    // the board takes answers.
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
    // Finds the answer by comparing picture names, the same way a player matches by eye, so it
    // needs no knowledge of how the board was dealt. The result is an index into `cards`; -1 means
    // that no card carries the sample's picture.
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
    // The slice gets thinner as the board grows: 8 cards go with a quarter of the picture, 16 with
    // a twentieth.
    for (Case c : {Case{1, 8, 0.25f}, Case{2, 12, 0.125f}, Case{3, 16, 0.05f}}) {
        SCOPED_TRACE(c.difficulty);
        // Set before StartGame, because the board it waits for must already have this difficulty's
        // card count and slice.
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
            // GroupOf takes the bare name, so the pool's prefix is cut off first. The set drops
            // repeats: two cards of one group on an 8-card board would leave 7 entries and fail
            // the size check below.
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
    // Any card but the right one will do: card 0, or card 1 when card 0 is the answer.
    const int wrong = right == 0 ? 1 : 0;
    engine::GameObject* card = slice->cards[wrong];
    const float before = slice->timeLeft;
    ASSERT_TRUE(world.Tap(card));
    // The comparison is with the time read just before the tap, so it holds only if the tap costs
    // exactly 8 and lets none of the clock run.
    EXPECT_FLOAT_EQ(slice->timeLeft, before - 8);
    EXPECT_FALSE(card->GetComponent<engine::Button>()->interactable());
    EXPECT_EQ(game::AnswerFeedback::ShownOn(card), game::AnswerFeedback::Kind::Wrong);
    EXPECT_FALSE(slice->stopped);
    // The result of this tap is not asserted; what matters is that the time stays where the first
    // tap left it.
    world.Tap(card);
    EXPECT_FLOAT_EQ(slice->timeLeft, before - 8) << "a disabled card takes no second tap";

    // Ten frames of 0.05 s make half a second, enough to show that the wrong mark does not fade
    // while the same sample is still up.
    world.Step(10, kDt);
    EXPECT_EQ(game::AnswerFeedback::ShownOn(card), game::AnswerFeedback::Kind::Wrong);
    ASSERT_TRUE(world.Tap(slice->cards[right]));
    EXPECT_GT(game::IqTestMode::score, 0.5f);
    // Both conditions are needed: the new repetition's number alone does not say that its board is
    // ready for taps.
    ASSERT_TRUE(world.StepUntil([&] { return slice->currentRepetition == 2 && !slice->stopped; }, 3, kDt));
    // The same card object serves the next sample, so the disabled state and the tint of the wrong
    // answer must both have been cleared from it.
    EXPECT_TRUE(card->GetComponent<engine::Button>()->interactable());
    EXPECT_EQ(card->GetComponent<engine::RawImage>()->color(), engine::Color::White());
}

// Walks through the boards of a practice run, answering each one correctly to reach the next. On
// strip cuts it finds the bounding box of the non-white pixels on the drawn sample card and
// compares its middle with the card's middle, allowing 4 pixels for rounding and soft edges.
TEST_F(PictureSliceGameTest, TheSliceSitsInTheMiddleOfItsCard) {
    // Where the slice's ink lies on the drawn sample card, along the cut: a strip from the
    // left is centred across the card, one from the top down it.
    world.EnableRendering();
    GameHelper::difficulty = 1;
    GameHelper::practice = true;  // six boards
    StartGame();
    int checked = 0;
    for (int board = 0;; ++board) {
        // One more frame is drawn so that the surface shows the current board before its pixels
        // are read.
        world.Step(1, kDt);
        const game::SliceCut cut = game::SliceRules::CutFor(slice->fillOrigin);
        // Answers the current board and waits for the next one. It returns false on the last
        // repetition, or when no new board comes in time, and either ends the loop.
        auto next = [&] {
            if (slice->currentRepetition >= slice->totalRepetitions) return false;
            EXPECT_TRUE(world.Tap(slice->cards[Right()]));
            return world.StepUntil([&] { return !slice->stopped; }, 3, kDt);
        };
        // A sector has no single cutting direction to centre along, so radial boards are answered
        // but not measured.
        if (cut == game::SliceCut::Radial) {
            if (!next()) break;
            continue;
        }
        const engine::Rect card = slice->sampleCard->transform()->WorldRect();
        SDL_Surface* s = world.surface();
        // The bounds start inside out, so the first ink pixel sets all four of them. If none is
        // found, x1 keeps its -1, which the assertion after the scan catches.
        int x0 = s->w, x1 = -1, y0 = s->h, y1 = -1;
        // The scan stays 20 pixels inside the card so that its edge is not taken for ink. World
        // coordinates serve directly as surface pixels here, which needs the canvas drawn at scale
        // 1.
        const int cx0 = static_cast<int>(card.x) + 20, cx1 = static_cast<int>(card.x + card.width) - 20;
        const int cy0 = static_cast<int>(card.y) + 20, cy1 = static_cast<int>(card.y + card.height) - 20;
        for (int y = cy0; y < cy1; ++y) {
            // The pitch counts bytes, so the row is found on a byte pointer before it is viewed as
            // 32-bit pixels.
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = cx0; x < cx1; ++x) {
                // The mask leaves the top byte out of the comparison. Anything short of pure white
                // counts as ink, soft edge pixels included.
                if ((row[x] & 0xFFFFFF) == 0xFFFFFF) continue;  // the white card face
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
        ASSERT_GE(x1, 0) << "the slice shows something";
        // Only the axis across the strip is compared. Ink from column 100 to 139, for example, has
        // its middle at 119.5.
        const float middle = cut == game::SliceCut::FromLeft ? (x0 + x1) / 2.0f : (y0 + y1) / 2.0f;
        const float cardMiddle = cut == game::SliceCut::FromLeft ? card.x + card.width / 2 : card.y + card.height / 2;
        EXPECT_NEAR(middle, cardMiddle, 4) << "board " << board;
        ++checked;
        if (!next()) break;
    }
    // Without this the test would pass unnoticed on a run in which every board was radial.
    EXPECT_GT(checked, 0);
}

// Renders at scale 2 and works out, for the sample and every card, how many screen pixels each
// picture pixel is stretched over. Beyond the limit a picture would start to look soft on a large
// window.
TEST_F(PictureSliceGameTest, AtTwiceTheCanvasNoPictureIsEnlargedMoreThanAQuarter) {
    world.EnableRendering(2560, 1440);
    for (int difficulty : {1, 3}) {
        SCOPED_TRACE(difficulty);
        GameHelper::difficulty = difficulty;
        StartGame();
        const float scale = world.renderer()->scale();
        ASSERT_FLOAT_EQ(scale, 2);
        std::vector<engine::Image*> pictures{Sample()};
        for (engine::GameObject* card : slice->cards) pictures.push_back(card->Find("face/Imatge")->GetComponent<engine::Image>());
        for (engine::Image* image : pictures) {
            ASSERT_TRUE(image->sprite());
            const engine::Vec2 box = image->transform()->sizeDelta;
            const float w = static_cast<float>(image->sprite()->width()), h = static_cast<float>(image->sprite()->height());
            // The smaller ratio is the one that fits the whole picture into its box without
            // distortion. A 100-wide box holding a 160-wide picture gives 0.625, and at scale 2
            // that is 1.25, just within the limit.
            const float shownPixels = std::min(box.x / w, box.y / h) * scale;  // pixels drawn per picture pixel
            EXPECT_LE(shownPixels, 1.25f) << image->SpriteName();
        }
    }
}

// Every pool picture, read as the game reads it: its drawing's box.
const std::map<std::string, game::SliceCheck::Picture>& PoolReadings(std::map<std::string, SDL_Surface*>* drawings = nullptr) {
    // Kept for the life of the process, so the pool is loaded and measured on the first call only
    // and the returned reference stays valid. The surfaces in `kept` belong to this function:
    // callers borrow them and must not free them.
    static std::map<std::string, game::SliceCheck::Picture> readings;
    static std::map<std::string, SDL_Surface*> kept;
    if (readings.empty()) {
        content::PicturePool::Register();
        for (const std::string& name : content::PictureSelection::AllNames()) {
            SDL_Surface* s = content::PicturePool::Load(name)->surface();
            SDL_LockSurface(s);
            const auto* px = static_cast<const uint32_t*>(s->pixels);
            // The pitch is divided by 4 to turn bytes into 32-bit pixels. Everything after this
            // works inside the box, so empty margins round a drawing count neither as shown area
            // nor as missing ink.
            const game::SliceRules::Box box = game::SliceRules::Covered(px, s->w, s->h, s->pitch / 4);
            readings[name] = game::SliceCheck::Read(px, s->pitch / 4, box);
            // Unlocked before the copy below, since SDL does not blit from a locked surface.
            SDL_UnlockSurface(s);
            SDL_Surface* drawing = SDL_CreateRGBSurfaceWithFormat(0, box.w, box.h, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_Rect from{box.x, box.y, box.w, box.h};
            // With blending off, the alpha is copied as it is. Blending onto the empty surface
            // would change the soft pixels that InkAtFullSize weighs. The mode is set back
            // afterwards because the surface belongs to the loaded picture.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(s, &from, drawing, nullptr);
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
            kept[name] = drawing;
        }
    }
    // Copies the map of pointers, not the pixels.
    if (drawings) *drawings = kept;
    return readings;
}

// The share of the shown part's pixels that the drawing covers, counted on the picture's
// own pixels rather than the rule's grid.
float InkAtFullSize(SDL_Surface* drawing, game::SliceCut cut, float fill) {
    const auto* px = static_cast<const uint32_t*>(drawing->pixels);
    const int pitch = drawing->pitch / 4;
    double ink = 0;
    int shown = 0;
    for (int y = 0; y < drawing->h; ++y) {
        for (int x = 0; x < drawing->w; ++x) {
            // Pixels are judged at their centres. In a drawing 16 pixels wide cut from the left at
            // 0.125, columns 0 and 1 have centres at 0.031 and 0.094 and are in, while column 2 at
            // 0.156 is out.
            const float u = (x + 0.5f) / drawing->w, v = (y + 0.5f) / drawing->h;
            bool in = cut == game::SliceCut::FromLeft ? u < fill : cut == game::SliceCut::FromTop ? v < fill : false;
            if (cut == game::SliceCut::Radial) {
                // With the sideways distance first and the upward one second, the angle is 0 at
                // twelve o'clock and grows clockwise. Distances are in pixels, so a drawing that
                // is not square does not skew the sweep.
                float angle = std::atan2((u - 0.5f) * drawing->w, -(v - 0.5f) * drawing->h);
                // The left half comes out negative and is moved up by a full turn: nine o'clock
                // goes from minus a quarter turn to three quarters.
                if (angle < 0) angle += 2 * static_cast<float>(M_PI);
                in = angle < fill * 2 * static_cast<float>(M_PI);
            }
            if (!in) continue;
            // Soft pixels count in proportion to their alpha: 128 adds about a half.
            ink += (px[y * pitch + x] >> 24) / 255.0;
            ++shown;
        }
    }
    return shown ? static_cast<float>(ink / shown) : 0;
}

// Takes each seed twice: once for a single unchecked draw, whose unfairness is only counted, and
// once for the real deal, whose board must be fair. The deal is then judged again from its names,
// card and cut, so the test does not rest on the `fair` flag alone.
TEST(SliceFairnessTest, EveryDealtSampleShowsEnoughAndOnlyItsOwnPicture) {
    std::map<std::string, SDL_Surface*> drawings;
    const auto& readings = PoolReadings(&drawings);
    auto pictureOf = [&](const std::string& name) -> const game::SliceCheck::Picture& { return readings.at(name); };
    constexpr int kSeeds = 1000;
    for (int difficulty : {1, 2, 3}) {
        SCOPED_TRACE(difficulty);
        const game::SliceLayout layout = game::SliceRules::ForDifficulty(difficulty);
        int firstDrawUnfair = 0, redrawn = 0;
        float leastInk = 1;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            std::vector<std::string> names = content::PictureSelection::AllNames();
            engine::Random::Seed(static_cast<uint64_t>(seed));
            // What the board showed before the check: its first drawn cut and card.
            std::vector<std::string> firstNames = names;
            // The cut, the shuffle, the spreading and the card draw from one random stream, so
            // their order decides what each seed gives. Moving one of them changes the printed
            // count of unfair first draws.
            const int firstOrigin = engine::Random::Range(0, 3);
            GameHelper::Shuffle(firstNames);
            content::PictureSelection::SpreadGroups(firstNames, layout.cardCount);
            const int firstCard = engine::Random::Range(0, layout.cardCount);
            std::vector<const game::SliceCheck::Picture*> firstBoard;
            for (int k = 0; k < layout.cardCount; ++k) firstBoard.push_back(&readings.at(firstNames[k]));
            firstDrawUnfair += !game::SliceCheck::Judge(firstBoard, firstCard, game::SliceRules::CutFor(firstOrigin), layout.fillAmount).Fair();

            // Seeded again so that the deal starts from the beginning of the stream and not where
            // the first draw stopped; any failing seed can then be replayed alone.
            engine::Random::Seed(static_cast<uint64_t>(seed));
            // The deal reorders `names`: afterwards the first cardCount entries are the board, and
            // rightCard is an index into them.
            const game::SliceBoard dealt = game::SliceDeal::Deal(names, layout.cardCount, layout.fillAmount, true, pictureOf);
            ASSERT_TRUE(dealt.fair) << "seed " << seed;
            redrawn += dealt.redraws > 0;
            const game::SliceCut cut = game::SliceRules::CutFor(dealt.fillOrigin);
            std::vector<const game::SliceCheck::Picture*> board;
            for (int k = 0; k < layout.cardCount; ++k) board.push_back(&readings.at(names[k]));
            const game::SliceCheck::Verdict v = game::SliceCheck::Judge(board, dealt.rightCard, cut, layout.fillAmount);
            EXPECT_GE(v.ink, game::SliceCheck::kMinInk) << "seed " << seed;
            EXPECT_GE(v.leastDifference, game::SliceCheck::kMinDifference) << "seed " << seed;
            const float ink = InkAtFullSize(drawings.at(names[dealt.rightCard]), cut, layout.fillAmount);
            leastInk = std::min(leastInk, ink);
            // Counted on the picture's own pixels, the slice holds its ink as well (the grid
            // averages a little across the cut's edge).
            EXPECT_GE(ink, game::SliceCheck::kMinInk * 0.75f) << "seed " << seed << " " << names[dealt.rightCard];
        }
        // These figures are for information when the pool or the limits change; nothing is
        // asserted on them.
        std::printf("difficulty %d: %d of %d first draws were unfair and re-cut; %d boards shuffled anew; least ink %.2f\n",
                    difficulty, firstDrawUnfair, kSeeds, redrawn, leastInk);
    }
}

// Uses flat pictures whose ink and difference can be worked out by hand for each cut, then checks
// that Choose moves away from a cut that shows nothing.
TEST(SliceCheckTest, InkAndDifferenceReadWhatTheCutShows) {
    using game::SliceCheck;
    using game::SliceCut;
    constexpr int n = SliceCheck::kGrid;
    // Left half red, right half empty; another all red; another all green.
    std::vector<uint32_t> halfRed(n * n, 0), red(n * n, 0xFFFF0000), green(n * n, 0xFF00FF00);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n / 2; ++x) halfRed[y * n + x] = 0xFFFF0000;
    }
    const SliceCheck::Picture a = SliceCheck::Read(halfRed.data(), n, {0, 0, n, n});
    const SliceCheck::Picture r = SliceCheck::Read(red.data(), n, {0, 0, n, n});
    const SliceCheck::Picture g = SliceCheck::Read(green.data(), n, {0, 0, n, n});
    struct Case {
        SliceCut cut;
        float fill;
        float inkHalfRed, differenceToRed, differenceToGreen;
    };
    // A quarter from the left lies wholly in the red half: full ink, no difference to red, full
    // difference to green. A quarter from the top is half red and half empty, so ink and
    // difference to red are both 0.5. The radial quarter falls on the empty top right: no ink, and
    // full difference to both.
    for (Case c : {Case{SliceCut::FromLeft, 0.25f, 1, 0, 1}, Case{SliceCut::FromTop, 0.25f, 0.5f, 0.5f, 1},
                   Case{SliceCut::Radial, 0.25f, 0, 1, 1}}) {
        EXPECT_NEAR(SliceCheck::Ink(a, c.cut, c.fill), c.inkHalfRed, 0.02f);
        EXPECT_NEAR(SliceCheck::Difference(a, r, c.cut, c.fill), c.differenceToRed, 0.02f);
        EXPECT_NEAR(SliceCheck::Difference(a, g, c.cut, c.fill), c.differenceToGreen, 0.02f);
    }
    // The sweep is clockwise from twelve o'clock: a quarter shows the top right.
    EXPECT_TRUE(SliceCheck::Shows(SliceCut::Radial, 0.25f, 1, n * 3 / 4, n / 4));
    // The same height on the left lies about 315 degrees round, far beyond the 90 degrees that a
    // quarter sweeps.
    EXPECT_FALSE(SliceCheck::Shows(SliceCut::Radial, 0.25f, 1, n / 4, n / 4));

    // The half-red picture cut from the right would show nothing: the chooser takes
    // another cut, then another card, never a slice that fails.
    const SliceCheck::Choice onRed = SliceCheck::Choose({&a, &g}, 0.25f, 0, 2);
    EXPECT_TRUE(onRed.fair);
    // The requested card is kept as long as another cut of it passes; only the radial cut, origin
    // 2, is given up.
    EXPECT_EQ(onRed.rightCard, 0);
    EXPECT_EQ(onRed.fillOrigin, 0) << "from the left, where the red is";
    EXPECT_FALSE(SliceCheck::Choose({&r, &r}, 0.25f, 0, 0).fair) << "two of the same can never be told apart";
}

TEST(SliceRulesTest, TheShownPartOfEachCut) {
    using game::SliceCut;
    // The area is in fractions of the drawing, so its 100 x 50 size does not appear in the results
    // for a strip.
    const game::SliceRules::Area left = game::SliceRules::Shown(SliceCut::FromLeft, 0.05f, 100, 50);
    EXPECT_FLOAT_EQ(left.x1, 0.05f);
    EXPECT_FLOAT_EQ(left.y1, 1);
    const game::SliceRules::Area top = game::SliceRules::Shown(SliceCut::FromTop, 0.125f, 100, 50);
    EXPECT_FLOAT_EQ(top.x1, 1);
    EXPECT_FLOAT_EQ(top.y1, 0.125f);
    // For a sector the area is the box round it: a quarter clockwise from twelve o'clock fills the
    // top right quadrant, with x from 0.5 to 1 and y from 0 to 0.5.
    const game::SliceRules::Area quarter = game::SliceRules::Shown(SliceCut::Radial, 0.25f, 100, 100);
    EXPECT_NEAR(quarter.x0, 0.5f, 1e-4f);
    EXPECT_NEAR(quarter.x1, 1, 1e-4f);
    EXPECT_NEAR(quarter.y0, 0, 1e-4f);
    EXPECT_NEAR(quarter.y1, 0.5f, 1e-4f);
}

TEST(SliceRulesTest, TheCutStartsWhereTheDrawingDoes) {
    // A 6 x 4 picture whose drawing covers columns 2..3 of rows 1..2 (one faint pixel aside).
    std::vector<uint32_t> pixels(6 * 4, 0x00FFFFFF);
    for (int y = 1; y <= 2; ++y) {
        for (int x = 2; x <= 3; ++x) pixels[y * 6 + x] = 0xFF102030;
    }
    // An alpha of 16 out of 255 is too faint to count as drawing. If it counted, the box would
    // start at 0, 0 instead of 2, 1.
    pixels[0] = 0x10FFFFFF;
    const game::SliceRules::Box box = game::SliceRules::Covered(pixels.data(), 6, 4, 6);
    EXPECT_EQ(box.x, 2);
    EXPECT_EQ(box.y, 1);
    EXPECT_EQ(box.w, 2);
    EXPECT_EQ(box.h, 2);
    // A picture with nothing on it gives its whole area, not an empty box, so code that divides by
    // the box's width or height still has a size to work with.
    const std::vector<uint32_t> empty(9, 0);
    const game::SliceRules::Box whole = game::SliceRules::Covered(empty.data(), 3, 3, 3);
    EXPECT_EQ(whole.w, 3);
    EXPECT_EQ(whole.h, 3);
    // The game stores its cut as this number, so the test pins which value stands for which cut.
    EXPECT_EQ(game::SliceRules::CutFor(0), game::SliceCut::FromLeft);
    EXPECT_EQ(game::SliceRules::CutFor(1), game::SliceCut::FromTop);
    EXPECT_EQ(game::SliceRules::CutFor(2), game::SliceCut::Radial);
}

}  // namespace
