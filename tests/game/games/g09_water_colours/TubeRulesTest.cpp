// The water-colour rules: patterns that never overlap, the lenient fit test, one right
// triple per board, and a palette that stays apart for colour-blind players.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numeric>

#include "engine/core/Random.h"
#include "game/games/g09_water_colours/TubeRules.h"
#include "game/games/g09_water_colours/WaterPalette.h"

namespace {

using game::Bands;
using game::Rgba8;
using game::TubeRules;

// Checks the water-colour rules as plain data, without a scene, and then measures the palette. The
// order of patterns ties the board tests together: ChoosePatterns rearranges it so that its first
// three rows share no band, and MakeBoard turns it into a sample and tubes in that same order. The
// palette test takes each colour through a simulated kind of sight into CIELAB and compares
// distances there.
constexpr Rgba8 kRed{200, 30, 30, 255}, kBlue{20, 40, 200, 255}, kWhite{255, 255, 255, 255};

// Bands are numbered from 1 in the tests and stored from 0, so {2, kRed} colours bands[1]. Bands
// left out keep their default, which counts as white, and a band named twice takes its last
// colour.
Bands With(std::initializer_list<std::pair<int, Rgba8>> coloured) {
    Bands bands;
    for (auto [band, colour] : coloured) bands[band - 1] = colour;
    return bands;
}

TEST(TubeRulesTest, EveryPatternColoursOneToFourBands) {
    for (const auto& row : TubeRules::kBandPatterns) {
        // A row holds 1 for a coloured band and 0 for a white one, so its sum is the number of
        // coloured bands.
        const int coloured = std::accumulate(row.begin(), row.end(), 0);
        EXPECT_GE(coloured, 1);
        EXPECT_LE(coloured, 4);
    }
}

// The same array goes through all the rounds, so each choice starts from the last one's order. The
// second half builds an overlap by hand, to show that the check used in the loop can also say yes.
TEST(TubeRulesTest, TheChosenSolutionNeverColoursABandTwice) {
    engine::Random::Seed(11);
    std::array<int, game::kPatterns> order;
    std::iota(order.begin(), order.end(), 0);
    for (int round = 0; round < 500; ++round) {
        TubeRules::ChoosePatterns(order);
        ASSERT_FALSE(TubeRules::FirstThreeOverlap(order));
    }
    std::array<int, game::kPatterns> overlapping;
    std::iota(overlapping.begin(), overlapping.end(), 0);  // rows 0 and 5 share bands 2 and 5
    // Brings row 5 into second place, so the first three are rows 0, 5 and 2 and the shared bands
    // fall inside the solution.
    std::swap(overlapping[1], overlapping[5]);
    EXPECT_TRUE(TubeRules::FirstThreeOverlap(overlapping));
}

// The fit runs one way: a tube may leave sample bands uncoloured but may add nothing of its own.
// White is known by its red, green and blue alone, while a coloured band must match in alpha too.
TEST(TubeRulesTest, ATubeFitsWhenEachBandIsWhiteOrTheSampleColour) {
    const Bands sample = With({{2, kRed}, {5, kBlue}, {8, kRed}});
    struct Case {
        const char* what;
        Bands tube;
        bool fits;
    };
    const Case cases[] = {
        {"an empty tube", Bands{}, true},
        {"part of the sample", With({{2, kRed}}), true},
        {"the whole sample", sample, true},
        {"a band in another colour", With({{2, kBlue}}), false},
        {"a band where the sample is white", With({{3, kRed}}), false},
        {"white with another alpha is still white", With({{4, Rgba8{255, 255, 255, 10}}}), true},
        {"a colour with another alpha is not the sample's", With({{2, Rgba8{200, 30, 30, 128}}}), false},
    };
    for (const Case& c : cases) EXPECT_EQ(TubeRules::Fits(sample, c.tube), c.fits) << c.what;

    // Band 8 of the sample is left uncovered by these three, and they still pass.
    const std::array<Bands, 3> triple{With({{2, kRed}}), With({{5, kBlue}}), Bands{}};
    EXPECT_TRUE(TubeRules::CheckChosenTubes(sample, triple)) << "covering the sample is not asked";
    // Only the last tube is at fault, through band 9, where the sample is white; its white band 1
    // counts as uncoloured. One tube that does not fit spoils the triple.
    const std::array<Bands, 3> spoiled{With({{2, kRed}}), With({{5, kBlue}}), With({{1, kWhite}, {9, kBlue}})};
    EXPECT_FALSE(TubeRules::CheckChosenTubes(sample, spoiled));
}

// A triple passes only if each of its tubes fits, so it is enough to show that the first three
// tubes fit and no other does. Tubes are checked in the order of `order`, before any placing on
// screen.
TEST(TubeRulesTest, EveryBoardHasExactlyOneRightTriple) {
    engine::Random::Seed(5);
    std::array<Rgba8, game::WaterPalette::kCount> palette;
    for (int i = 0; i < game::WaterPalette::kCount; ++i) palette[i] = game::WaterPalette::Colours()[i].colour;
    // A two-colour palette makes lucky distractors frequent: the mend must hold there too.
    const std::array<Rgba8, 2> twoColours{kRed, kBlue};
    std::array<int, game::kPatterns> order;
    std::iota(order.begin(), order.end(), 0);
    int mended = 0;
    for (int round = 0; round < 400; ++round) {
        const int count = std::array{6, 8, 12}[round % 3];
        TubeRules::ChoosePatterns(order);
        // The count changes every three rounds and the palette every other one, so six rounds in a
        // row cover each size with both palettes.
        const TubeRules::Board board = round % 2 ? TubeRules::MakeBoard(order, count, palette)
                                                 : TubeRules::MakeBoard(order, count, twoColours);
        ASSERT_EQ(board.tubes.size(), static_cast<size_t>(count));
        for (int k = 0; k < count; ++k) {
            ASSERT_EQ(TubeRules::Fits(board.sample, board.tubes[k]), k < 3) << "round " << round << " tube " << k;
            for (int b = 0; b < game::kBands; ++b) {
                // A tube keeps its pattern: coloured exactly where its row says.
                ASSERT_EQ(!board.tubes[k][b].IsWhite(), TubeRules::kBandPatterns[order[k]][b] == 1);
            }
        }
        // The sample is the three solution tubes put together.
        for (int b = 0; b < game::kBands; ++b) {
            // Starts as white, and since the three solution patterns never overlap, at most one of
            // them sets it.
            Rgba8 expected;
            for (int k = 0; k < 3; ++k) {
                if (TubeRules::kBandPatterns[order[k]][b]) expected = board.tubes[k][b];
            }
            ASSERT_EQ(board.sample[b], expected);
        }
        for (int k = 3; k < count; ++k) {
            // True when each band this distractor colours is also coloured on the sample. Such a
            // tube would fit if its colours happened to agree, so colour alone keeps it wrong. The
            // total counts these risky tubes, not repairs actually made.
            bool onSample = true;
            for (int b = 0; b < game::kBands; ++b) onSample = onSample && (!TubeRules::kBandPatterns[order[k]][b] || !board.sample[b].IsWhite());
            mended += onSample;
        }
    }
    EXPECT_GT(mended, 0) << "the rounds include distractors that lie on the sample's bands";
}

// Colour-blind views of a colour (Machado, Oliveira and Fernandes 2009, full severity, in
// linear RGB) and the CIE 1976 distance between two colours in CIELAB.
using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;
// The identity sends normal sight through the same steps as the other two views.
constexpr Mat3 kNormal{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
// Each row adds up to about 1, so white and greys come out unchanged and an empty band looks white
// in this view too.
constexpr Mat3 kProtanopia{{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr Mat3 kDeuteranopia{{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};

// Undoes the sRGB curve, giving 0 to 1 in linear light, where the view matrices apply. Very dark
// values use the straight part: 10 gives 0.039 and stays on it, 11 gives 0.043 and takes the
// power.
double Linear(uint8_t c) {
    double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// Applies the view in linear light, converts to XYZ relative to the white point and then to L, a
// and b. White comes out near 100, 0, 0.
Vec3 Lab(const Rgba8& colour, const Mat3& view) {
    const Vec3 rgb{Linear(colour.r), Linear(colour.g), Linear(colour.b)};
    Vec3 seen{};
    // The matrices have negative entries and can push a strong colour outside 0 to 1, so each
    // channel is brought back to what a screen can show.
    for (int i = 0; i < 3; ++i) seen[i] = std::clamp(view[i][0] * rgb[0] + view[i][1] * rgb[1] + view[i][2] * rgb[2], 0.0, 1.0);
    const double x = (0.4124 * seen[0] + 0.3576 * seen[1] + 0.1805 * seen[2]) / 0.95047;
    const double y = 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
    const double z = (0.0193 * seen[0] + 0.1192 * seen[1] + 0.9505 * seen[2]) / 1.08883;
    // The cube root gives way to a straight line near black; the two meet at about 0.207 when t is
    // 0.008856.
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double DeltaE(const Vec3& a, const Vec3& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

TEST(WaterPaletteTest, ColoursStayApartForProtanopiaAndDeuteranopiaAndEachHasItsOwnPattern) {
    const auto& colours = game::WaterPalette::Colours();
    ASSERT_GE(colours.size(), 6u);
    // 20 is far beyond a just-noticeable difference (about 2.3): the bands read apart at a glance.
    constexpr double kApart = 20;
    for (const Mat3* view : {&kNormal, &kProtanopia, &kDeuteranopia}) {
        for (size_t i = 0; i < colours.size(); ++i) {
            // White is compared as well, because a colour too close to it would read as an
            // uncoloured band.
            EXPECT_GT(DeltaE(Lab(colours[i].colour, *view), Lab(kWhite, *view)), kApart) << i << " against an empty band";
            // Starting at i + 1 compares each pair once and never a colour with itself. The
            // patterns must differ too, as a second cue besides colour.
            for (size_t j = i + 1; j < colours.size(); ++j) {
                EXPECT_GT(DeltaE(Lab(colours[i].colour, *view), Lab(colours[j].colour, *view)), kApart) << i << " and " << j;
                EXPECT_NE(colours[i].pattern, colours[j].pattern);
            }
        }
    }
    // The simulation itself: protanopia folds red and green together.
    EXPECT_LT(DeltaE(Lab(Rgba8{200, 80, 0, 255}, kProtanopia), Lab(Rgba8{120, 110, 0, 255}, kProtanopia)),
              DeltaE(Lab(Rgba8{200, 80, 0, 255}, kNormal), Lab(Rgba8{120, 110, 0, 255}, kNormal)));
}

}  // namespace
