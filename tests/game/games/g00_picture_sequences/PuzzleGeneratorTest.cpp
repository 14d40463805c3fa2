/*
 * Checks the picture puzzles from their generation to their pixels. A seed gives a list of
 * puzzles, each with the cells shown and a set of answers of which the first is right; the rules
 * decide which figure completes the cells, and the fault finder judges a whole puzzle. Most tests
 * walk one set, generated once and shared, while the rule tests build small puzzles by hand so
 * that the expected figure can be worked out on paper. The last tests render questions and answers
 * into pixel buffers and copy one into an SDL surface. Those that provoke or may meet log messages
 * mute the log and switch it on again.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/games/g00_picture_sequences/PuzzleGenerator.h"
#include "game/games/g00_picture_sequences/PuzzlePalette.h"
#include "game/games/g00_picture_sequences/PuzzleRenderer.h"
#include "game/games/g00_picture_sequences/PuzzleRules.h"
#include "content/shapes/PuzzleSurface.h"
#include "engine/core/Log.h"

using namespace content;
using namespace game;

namespace {

// Generated at the first call and kept for the whole process. Callers get a const reference, so a
// test that wants to damage a puzzle works on a copy.
const std::vector<Puzzle>& ShippedSet() {
    static const std::vector<Puzzle> puzzles = GeneratePuzzles(kPuzzleSeed);
    return puzzles;
}

// Describes the content without the name, so two puzzles that look alike under different names
// give the same key. Cells and answers get different separators, which keeps a cell from being
// read as an answer.
std::string Key(const Puzzle& p) {
    std::string key = FamilyName(p.family);
    for (const Figure& f : p.cells) key.append("|").append(Describe(f));
    for (const Figure& f : p.answers) key.append("/").append(Describe(f));
    return key;
}

// The defaults give one unturned figure of size 100 in colour 0 with no position, so a test case
// names only the attributes its rule is about.
Figure Make(ShapeKind shape, int colour = 0, int rotation = 0, int count = 1, int size = 100,
            int position = kNoPosition) {
    Figure f;
    f.shape = shape;
    f.colour = colour;
    f.rotation = rotation;
    f.count = count;
    f.size = size;
    f.position = position;
    return f;
}

// Leaves the answers unset: Fits takes the candidate as a separate argument and these puzzles are
// only used with it.
Puzzle SequencePuzzle(PuzzleFamily family, std::vector<Figure> cells) {
    Puzzle p;
    p.name = "test";
    p.family = family;
    p.cells = std::move(cells);
    return p;
}

// Pixels are ARGB with alpha in the top byte; the shift is unsigned, so the result lies between 0
// and 255.
int Alpha(uint32_t pixel) { return static_cast<int>(pixel >> 24); }

}  // namespace

TEST(PuzzleGenerator, ShipsAtLeastFortyDistinctNamedPuzzlesFromFiveFamilies) {
    const auto& puzzles = ShippedSet();
    ASSERT_GE(puzzles.size(), 40u);
    EXPECT_EQ(puzzles.size(), static_cast<size_t>(kPuzzleCount));

    std::set<std::string> names, contents;
    std::set<PuzzleFamily> families;
    for (size_t i = 0; i < puzzles.size(); ++i) {
        // Pads to two digits, as in "seq07" and "seq12", and ties the name to the place in the
        // list.
        const std::string expected = (i < 10 ? "seq0" : "seq") + std::to_string(i);
        EXPECT_EQ(puzzles[i].name, expected);
        names.insert(puzzles[i].name);
        contents.insert(Key(puzzles[i]));
        families.insert(puzzles[i].family);
    }
    EXPECT_EQ(names.size(), puzzles.size());
    // Compares content apart from names, so a puzzle repeated under a new number is caught.
    EXPECT_EQ(contents.size(), puzzles.size());
    EXPECT_GE(families.size(), 5u);
}

TEST(PuzzleGenerator, EachDifficultyHasSixSoundPuzzlesEasyTheSimpleFamiliesHardTheCompositeOnes) {
    // Indexed by difficulty 1 to 3; place 0 stays unused.
    std::array<int, 4> played{};
    for (const Puzzle& p : ShippedSet()) {
        SCOPED_TRACE(p.name);
        EXPECT_FALSE(FindPuzzleFault(p));
        EXPECT_TRUE(PlayedAtDifficulty(p.family, 2)) << "normal plays every puzzle";
        // Being unequal also means that one of the two must be true, so each puzzle is played at
        // exactly one of easy and hard. The next check fixes which: the composite families are the
        // hard ones.
        EXPECT_NE(PlayedAtDifficulty(p.family, 1), PlayedAtDifficulty(p.family, 3)) << "easy and hard share none";
        EXPECT_EQ(PlayedAtDifficulty(p.family, 3), IsCompositeFamily(p.family));
        for (int d = 1; d <= 3; ++d) played[d] += PlayedAtDifficulty(p.family, d) ? 1 : 0;
    }
    // Practice plays six repetitions, each a different puzzle.
    for (int d = 1; d <= 3; ++d) EXPECT_GE(played[d], 6) << "difficulty " << d;
    EXPECT_FALSE(PlayedAtDifficulty(PuzzleFamily::Matrix, 1));
    EXPECT_TRUE(PlayedAtDifficulty(PuzzleFamily::Matrix, 3));
    EXPECT_TRUE(PlayedAtDifficulty(PuzzleFamily::Rotation, 1));
}

TEST(PuzzleGenerator, OnlyTheFirstAnswerFitsAndEachWrongOneBreaksOneAttribute) {
    for (const Puzzle& p : ShippedSet()) {
        SCOPED_TRACE(p.name + " (" + FamilyName(p.family) + ")");
        EXPECT_TRUE(Fits(p, p.answers[0]));
        for (int i = 1; i < kAnswerCount; ++i) {
            EXPECT_FALSE(Fits(p, p.answers[i])) << "answer " << i + 1 << ": " << Describe(p.answers[i]);
            // Exactly one differing attribute keeps a wrong answer close to the right one, and the
            // check before it makes sure that this one difference does break the rule.
            EXPECT_EQ(DifferingAttributes(p.answers[0], p.answers[i]), 1) << "answer " << i + 1;
        }
        // Compares each pair once. It asks for the look and not for equal fields, because figures
        // with different fields can look the same, such as a square turned by 0 and by 90 degrees.
        for (int i = 0; i < kAnswerCount; ++i)
            for (int j = i + 1; j < kAnswerCount; ++j)
                EXPECT_FALSE(SameLook(p.answers[i], p.answers[j])) << "answers " << i + 1 << " and " << j + 1;
    }
}

TEST(PuzzleGenerator, ColoursOfOnePuzzleStayApartInLightness) {
    for (const Puzzle& p : ShippedSet()) {
        std::set<int> colours;
        for (const Figure& f : p.cells) colours.insert(f.colour);
        for (const Figure& f : p.answers) colours.insert(f.colour);
        for (int a : colours) {
            for (int b : colours) {
                // Visits each pair once and skips a colour against itself: colours 0, 2 and 3 give
                // 0-2, 0-3 and 2-3.
                if (a < b) {
                    EXPECT_TRUE(PuzzlePalette::Distinguishable(a, b)) << p.name << ": " << a << " vs " << b;
                }
            }
        }
    }
}

TEST(PuzzleGenerator, SameSeedGivesSameSetAndOtherSeedsDiffer) {
    auto keys = [](const std::vector<Puzzle>& puzzles) {
        std::vector<std::string> k;
        // The name is put in front of the content, and the lists are compared in order, so a set
        // with the same puzzles in another order counts as different.
        for (const Puzzle& p : puzzles) k.push_back(p.name + Key(p));
        return k;
    };
    EXPECT_EQ(keys(GeneratePuzzles(kPuzzleSeed)), keys(ShippedSet()));
    EXPECT_EQ(keys(GeneratePuzzles(7)), keys(GeneratePuzzles(7)));
    EXPECT_NE(keys(GeneratePuzzles(7)), keys(ShippedSet()));
    EXPECT_NE(keys(GeneratePuzzles(7)), keys(GeneratePuzzles(8)));
}

TEST(PuzzleGenerator, AnySeedYieldsAFullSoundSet) {
    engine::Log::SetQuiet(true);
    for (uint64_t seed = 1; seed <= 25; ++seed) {
        // The factor spreads the seeds out, from 7919 to 197975.
        auto puzzles = GeneratePuzzles(seed * 7919);
        EXPECT_EQ(puzzles.size(), static_cast<size_t>(kPuzzleCount)) << "seed " << seed;
        for (const Puzzle& p : puzzles) {
            auto fault = FindPuzzleFault(p);
            EXPECT_FALSE(fault.has_value()) << "seed " << seed << " " << p.name << ": " << fault.value_or("");
        }
    }
    // Reached even when a check above fails, because EXPECT records a failure and goes on where
    // ASSERT would return with the log still muted.
    engine::Log::SetQuiet(false);
}

TEST(PuzzleRules, SequenceRulesDecideFromTheShownCells) {
    using K = ShapeKind;
    struct Case {
        const char* what;
        Puzzle puzzle;
        Figure candidate;
        bool fits;
    };
    // The next figure follows from the cells alone. Square turns of 0, 30, 60 and 90 lead to 120,
    // and 210 is accepted because a quarter turn more looks the same. Positions 5, 7, 1, 3 step by
    // two round eight places and return to 5. Steps of 90, 45 and 90 set no rule, so nothing fits.
    // A cycle must have begun to repeat among the cells: star, square, cross, star, square leads
    // to cross, but four different shapes lead nowhere.
    const std::vector<Case> cases{
        {"rotation by 90", SequencePuzzle(PuzzleFamily::Rotation, {Make(K::Arrow, 0, 0), Make(K::Arrow, 0, 90), Make(K::Arrow, 0, 180), Make(K::Arrow, 0, 270)}),
         Make(K::Arrow, 0, 360), true},
        {"rotation one step short", SequencePuzzle(PuzzleFamily::Rotation, {Make(K::Arrow, 0, 0), Make(K::Arrow, 0, 90), Make(K::Arrow, 0, 180), Make(K::Arrow, 0, 270)}),
         Make(K::Arrow, 0, 270), false},
        {"rotation right but colour changed", SequencePuzzle(PuzzleFamily::Rotation, {Make(K::Arrow, 0, 0), Make(K::Arrow, 0, 45), Make(K::Arrow, 0, 90)}),
         Make(K::Arrow, 1, 135), false},
        {"uneven steps fit nothing", SequencePuzzle(PuzzleFamily::Rotation, {Make(K::Arrow, 0, 0), Make(K::Arrow, 0, 90), Make(K::Arrow, 0, 135), Make(K::Arrow, 0, 225)}),
         Make(K::Arrow, 0, 315), false},
        {"square turns are seen modulo its symmetry", SequencePuzzle(PuzzleFamily::Rotation, {Make(K::Square, 0, 0), Make(K::Square, 0, 30), Make(K::Square, 0, 60), Make(K::Square, 0, 90)}),
         Make(K::Square, 0, 210), true},
        {"count counts down", SequencePuzzle(PuzzleFamily::Count, {Make(K::Circle, 2, 0, 7), Make(K::Circle, 2, 0, 6), Make(K::Circle, 2, 0, 5), Make(K::Circle, 2, 0, 4)}),
         Make(K::Circle, 2, 0, 3), true},
        {"count off by one", SequencePuzzle(PuzzleFamily::Count, {Make(K::Circle, 2, 0, 1), Make(K::Circle, 2, 0, 2), Make(K::Circle, 2, 0, 3), Make(K::Circle, 2, 0, 4)}),
         Make(K::Circle, 2, 0, 6), false},
        {"count needs a step", SequencePuzzle(PuzzleFamily::Count, {Make(K::Circle, 2, 0, 3), Make(K::Circle, 2, 0, 3), Make(K::Circle, 2, 0, 3), Make(K::Circle, 2, 0, 3)}),
         Make(K::Circle, 2, 0, 3), false},
        {"size grows", SequencePuzzle(PuzzleFamily::Size, {Make(K::Star, 1, 0, 1, 40), Make(K::Star, 1, 0, 1, 55), Make(K::Star, 1, 0, 1, 70)}),
         Make(K::Star, 1, 0, 1, 85), true},
        {"position wraps round the frame", SequencePuzzle(PuzzleFamily::Position, {Make(K::Circle, 0, 0, 1, 100, 5), Make(K::Circle, 0, 0, 1, 100, 7), Make(K::Circle, 0, 0, 1, 100, 1), Make(K::Circle, 0, 0, 1, 100, 3)}),
         Make(K::Circle, 0, 0, 1, 100, 5), true},
        {"cycle of three", SequencePuzzle(PuzzleFamily::Cycle, {Make(K::Star), Make(K::Square), Make(K::Cross), Make(K::Star), Make(K::Square)}),
         Make(K::Cross), true},
        {"cycle of three, first member again", SequencePuzzle(PuzzleFamily::Cycle, {Make(K::Star), Make(K::Square), Make(K::Cross), Make(K::Star), Make(K::Square)}),
         Make(K::Star), false},
        {"cycle of four", SequencePuzzle(PuzzleFamily::Cycle, {Make(K::Star, 0), Make(K::Square, 1), Make(K::Cross, 2), Make(K::Hexagon, 3), Make(K::Star, 0)}),
         Make(K::Square, 1), true},
        {"a cycle never seen to repeat fits nothing", SequencePuzzle(PuzzleFamily::Cycle, {Make(K::Star), Make(K::Square), Make(K::Cross), Make(K::Hexagon)}),
         Make(K::Star), false},
        {"turn and colour cycle together", SequencePuzzle(PuzzleFamily::RotationColour, {Make(K::Drop, 0, 0), Make(K::Drop, 1, 45), Make(K::Drop, 0, 90), Make(K::Drop, 1, 135)}),
         Make(K::Drop, 0, 180), true},
        {"turn right, colour repeated", SequencePuzzle(PuzzleFamily::RotationColour, {Make(K::Drop, 0, 0), Make(K::Drop, 1, 45), Make(K::Drop, 0, 90), Make(K::Drop, 1, 135)}),
         Make(K::Drop, 1, 180), false},
    };
    for (const Case& c : cases) EXPECT_EQ(Fits(c.puzzle, c.candidate), c.fits) << c.what;
}

TEST(PuzzleRules, MatrixRowsColumnsAndLatinSquares) {
    using K = ShapeKind;
    const K shapes[3] = {K::Star, K::Square, K::Cross};
    auto matrix = [&](auto cellAt) {
        Puzzle p;
        p.family = PuzzleFamily::Matrix;
        // Fills the grid row by row and leaves out the cell at row 2, column 2, whose index 2 * 3
        // + 2 = 8 is the one the candidate has to complete.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                if (r * 3 + c < 8) p.cells.push_back(cellAt(r, c));
        return p;
    };
    // Shapes as a Latin square, colour by row.
    Puzzle latin = matrix([&](int r, int c) { return Make(shapes[(r + c) % 3], r); });
    // The open cell takes shape (2 + 2) % 3 = 1 and the colour of row 2. The two candidates after
    // it each break one of these, first the shape and then the colour.
    EXPECT_TRUE(Fits(latin, Make(shapes[1], 2)));
    EXPECT_FALSE(Fits(latin, Make(shapes[0], 2)));
    EXPECT_FALSE(Fits(latin, Make(shapes[1], 0)));

    // Count by column, shape by row.
    Puzzle counted = matrix([&](int r, int c) { return Make(shapes[r], 0, 0, c + 1); });
    // Row 2 asks for the third shape and column 2 for a count of 2 + 1 = 3.
    EXPECT_TRUE(Fits(counted, Make(shapes[2], 0, 0, 3)));
    EXPECT_FALSE(Fits(counted, Make(shapes[2], 0, 0, 2)));

    // Counts that climb along each row by one step.
    Puzzle climbing = matrix([&](int r, int c) { return Make(K::Circle, 0, 0, r + c + 1); });
    // The rows read 1 2 3, 2 3 4 and 3 4, so the last count is 5.
    EXPECT_TRUE(Fits(climbing, Make(K::Circle, 0, 0, 5)));

    // A grid that follows no pattern is completed by nothing.
    const K grid[8] = {K::Star, K::Square, K::Cross, K::Star, K::Cross, K::Square, K::Cross, K::Star};
    // The first column holds star, star, cross: neither one shape throughout nor three different
    // ones, so no candidate can complete a pattern.
    Puzzle muddled = matrix([&](int r, int c) { return Make(grid[r * 3 + c], 0); });
    for (K s : {K::Star, K::Square, K::Cross, K::Hexagon}) EXPECT_FALSE(Fits(muddled, Make(s, 0)));
}

TEST(PuzzleGenerator, FaultFinderRejectsBrokenAnswerSets) {
    // A copy, and each broken version below starts from it again, so a fault found there comes
    // from the one change made.
    Puzzle good = ShippedSet().front();
    ASSERT_FALSE(FindPuzzleFault(good).has_value());

    Puzzle swapped = good;
    // All six figures are still there, but the right one is no longer in first place.
    std::swap(swapped.answers[0], swapped.answers[1]);
    EXPECT_TRUE(FindPuzzleFault(swapped).has_value());

    Puzzle twin = good;
    twin.answers[4] = twin.answers[3];
    EXPECT_TRUE(FindPuzzleFault(twin).has_value());

    Puzzle twoChanges = good;
    // Starts from the right answer so that exactly two attributes differ, the fill and the size.
    // Picking the opposite fill makes sure of a change whichever style the right answer has.
    twoChanges.answers[2] = good.answers[0];
    twoChanges.answers[2].fill = good.answers[0].fill == FillStyle::Solid ? FillStyle::Hollow : FillStyle::Solid;
    twoChanges.answers[2].size += 30;
    EXPECT_TRUE(FindPuzzleFault(twoChanges).has_value());

    // A wrong answer whose only change is to a colour of nearly the same lightness.
    Puzzle lookalike;
    lookalike.family = PuzzleFamily::Count;
    for (int n = 1; n <= 4; ++n) lookalike.cells.push_back(Make(ShapeKind::Circle, 2, 0, n));
    // Counts 1 to 4 lead to 5. The wrong answers change the count to 4, 6 or 7, the shape to a
    // square, or the colour from 2 to 4.
    lookalike.answers = {Make(ShapeKind::Circle, 2, 0, 5), Make(ShapeKind::Circle, 2, 0, 4), Make(ShapeKind::Circle, 2, 0, 6),
                         Make(ShapeKind::Square, 2, 0, 5), Make(ShapeKind::Circle, 2, 0, 7), Make(ShapeKind::Circle, 4, 0, 5)};
    ASSERT_FALSE(PuzzlePalette::Distinguishable(2, 4));
    EXPECT_TRUE(FindPuzzleFault(lookalike).has_value());
    // Only this colour changes and the fault is gone, which shows that the nearness of colours 2
    // and 4 was the sole reason for the rejection.
    lookalike.answers[5].colour = 3;
    EXPECT_FALSE(FindPuzzleFault(lookalike).has_value());
}

TEST(PuzzleRenderer, AnswersOfEachPuzzleLookDifferent) {
    for (const Puzzle& p : ShippedSet()) {
        std::vector<PixelBuffer> answers;
        for (int i = 0; i < kAnswerCount; ++i) answers.push_back(RenderAnswer(p, i, 96, 96 * 0.9f));
        for (int i = 0; i < kAnswerCount; ++i) {
            ASSERT_EQ(answers[i].pixels.size(), 96u * 96u);
            // More than 30 of the 9216 pixels must be at least partly covered, so a blank picture
            // cannot pass just by differing from the others.
            EXPECT_GT(std::count_if(answers[i].pixels.begin(), answers[i].pixels.end(), [](uint32_t px) { return Alpha(px) > 0; }), 30)
                << p.name << " answer " << i + 1 << " is empty";
            for (int j = 0; j < i; ++j) EXPECT_NE(answers[i].pixels, answers[j].pixels) << p.name << " answers " << j + 1 << ", " << i + 1;
        }
    }
}

TEST(PuzzleRenderer, QuestionIsDrawnOnATransparentGroundWithSoftEdges) {
    for (const Puzzle& p : ShippedSet()) {
        PixelBuffer q = RenderQuestion(p, kQuestionWidth, kQuestionHeight);
        ASSERT_EQ(q.width, kQuestionWidth);
        ASSERT_EQ(q.height, kQuestionHeight);
        ASSERT_EQ(q.pixels.size(), static_cast<size_t>(kQuestionWidth * kQuestionHeight));
        // Three kinds of pixels are told apart by alpha: 255 is fully drawn, 0 is bare ground, and
        // values between are the softened edges of the shapes.
        const auto opaque = std::count_if(q.pixels.begin(), q.pixels.end(), [](uint32_t px) { return Alpha(px) == 255; });
        const auto partial = std::count_if(q.pixels.begin(), q.pixels.end(), [](uint32_t px) { return Alpha(px) > 0 && Alpha(px) < 255; });
        // At least a tenth of the picture must be solid, so that a faint or nearly empty question
        // fails.
        EXPECT_GT(opaque, static_cast<long>(q.pixels.size() / 10)) << p.name;
        EXPECT_GT(partial, 200) << p.name << " has hard edges";
        // The first and last pixels are the top left and bottom right corners, which have to stay
        // clear.
        EXPECT_EQ(Alpha(q.pixels.front()), 0) << p.name;
        EXPECT_EQ(Alpha(q.pixels.back()), 0) << p.name;
    }
}

TEST(PuzzleRenderer, QuestionMarkCellIsLast) {
    // Only the question mark is drawn in pure ink (figures use the figure colours), so the
    // ink pixels locate the "?" cell: right of all others in a sequence, bottom-right in a grid.
    auto inkTopLeft = [](const PixelBuffer& b, int& minX, int& minY) {
        minX = b.width, minY = b.height;
        for (int y = 0; y < b.height; ++y)
            for (int x = 0; x < b.width; ++x)
                if ((b.pixels[y * b.width + x] | 0xFF000000u) == PuzzlePalette::kInk && Alpha(b.pixels[y * b.width + x]) == 255)
                    minX = std::min(minX, x), minY = std::min(minY, y);
    };
    for (const Puzzle& p : ShippedSet()) {
        PixelBuffer q = RenderQuestion(p, kQuestionWidth, kQuestionHeight);
        int minX, minY;
        inkTopLeft(q, minX, minY);
        if (p.family == PuzzleFamily::Matrix) {
            EXPECT_GT(minX, kQuestionWidth / 2) << p.name;
            EXPECT_GT(minY, kQuestionHeight / 2) << p.name;
        } else {
            // The smallest x of the ink is compared, so the whole mark has to lie in the last
            // quarter of the width and not just part of it.
            EXPECT_GT(minX, kQuestionWidth * 3 / 4) << p.name;
        }
    }
}

TEST(PuzzleRenderer, OutOfRangeAnswerGivesTransparentPicture) {
    engine::Log::SetQuiet(true);
    // Answers are numbered from 0 to 5, so 6 is one past the end. The picture still gets its full
    // 32 by 32 size, with each pixel 0.
    PixelBuffer b = RenderAnswer(ShippedSet().front(), 6, 32, 28);
    // Switched back before the first ASSERT, which could otherwise leave the test with the log
    // muted.
    engine::Log::SetQuiet(false);
    ASSERT_EQ(b.pixels.size(), 32u * 32u);
    EXPECT_TRUE(std::all_of(b.pixels.begin(), b.pixels.end(), [](uint32_t px) { return px == 0; }));
}

TEST(PuzzleSurface, CopiesPixelsRowByRowAndRejectsMalformedBuffers) {
    PixelBuffer b = RenderAnswer(ShippedSet().front(), 0, 37, 33);  // odd width: pitch may differ from 4 * width
    SDL_Surface* s = ToSurface(b);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 37);
    EXPECT_EQ(s->h, 37);
    EXPECT_EQ(s->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
    SDL_BlendMode mode;
    SDL_GetSurfaceBlendMode(s, &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
    for (int y = 0; y < 37; ++y)
        for (int x = 0; x < 37; ++x) {
            // The pitch is in bytes, so the row start is found on a byte pointer and only then
            // read as 32-bit pixels. The buffer has no padding and is indexed by 37 * y.
            auto row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
            ASSERT_EQ(row[x], b.pixels[y * 37 + x]) << x << "," << y;
        }
    // The caller owns the surface that ToSurface returns and has to free it.
    SDL_FreeSurface(s);

    engine::Log::SetQuiet(true);
    // A 4 by 4 picture needs 16 pixels and this one has 15, so copying it would read past the end.
    PixelBuffer shortBuffer{4, 4, std::vector<uint32_t>(15, 0)};
    EXPECT_EQ(ToSurface(shortBuffer), nullptr);
    EXPECT_EQ(ToSurface(PixelBuffer{}), nullptr);
    engine::Log::SetQuiet(false);
}

TEST(PuzzleRenderer, OddAndDegenerateSizesKeepTheirDimensions) {
    const Puzzle& p = ShippedSet().front();
    // Negative sides are taken as 0: a request for -5 by 10 gives a picture 0 wide and 10 high
    // with no pixels. The size of the pixel list has to match width times height in each case,
    // since ToSurface rejects a buffer that is too short.
    for (auto [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {7, 300}, {1500, 33}, {0, 220}, {-5, 10}}) {
        PixelBuffer q = RenderQuestion(p, w, h);
        EXPECT_EQ(q.width, std::max(0, w));
        EXPECT_EQ(q.height, std::max(0, h));
        EXPECT_EQ(q.pixels.size(), static_cast<size_t>(q.width) * static_cast<size_t>(q.height));
    }
    // The height of an answer picture equals its width, so the pixel count below is the square of
    // the size, and 0 for the sizes 0 and -3.
    for (int size : {1, 2, 0, -3}) {
        PixelBuffer a = RenderAnswer(p, 0, size, size * 0.9f);
        EXPECT_EQ(a.width, std::max(0, size));
        EXPECT_EQ(a.pixels.size(), static_cast<size_t>(a.width) * static_cast<size_t>(a.height));
    }
}
