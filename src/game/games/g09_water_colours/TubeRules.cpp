/*
 * Chooses the patterns, colours the tubes and tests picks, on plain arrays. ChoosePatterns must
 * run before MakeBoard, which takes the first three patterns of the order as the solution and
 * copies their bands into the sample. Fits is the one test behind both the board's uniqueness and
 * the player's answer.
 */
#include "game/games/g09_water_colours/TubeRules.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/core/GameHelper.h"

namespace game {

namespace {
constexpr std::array<int, kBands> Row(std::initializer_list<int> coloured) {
    std::array<int, kBands> row{};
    // Bands are written from 1 in the table and stored from 0.
    for (int band : coloured) row[band - 1] = 1;
    return row;
}
}  // namespace

// No row may be empty, because MakeBoard picks a coloured band from a row to change.
const std::array<std::array<int, kBands>, kPatterns> TubeRules::kBandPatterns{
    Row({2, 5, 8}),  Row({7}),          Row({3, 6, 9}), Row({1, 2, 10}), Row({8}),     Row({2, 5, 7}),
    Row({1, 3, 7}),  Row({3, 6}),       Row({2, 5, 9}), Row({2, 8, 9}),  Row({1, 5, 9}), Row({4, 5, 9}),
    Row({6, 9}),     Row({1, 2, 5, 9}), Row({4, 6, 10}), Row({4, 10}),   Row({4, 6}),  Row({9, 10}),
    Row({2, 8}),     Row({3, 7}),       Row({5, 7}),    Row({6, 8}),
};

bool TubeRules::FirstThreeOverlap(const std::array<int, kPatterns>& patternOrder) {
    for (int b = 0; b < kBands; ++b) {
        int count = 0;
        for (int k = 0; k < 3; ++k) count += kBandPatterns[patternOrder[k]][b];
        // Patterns 0 and 3 both colour band 2, so having both among the first three counts 2
        // there.
        if (count >= 2) return true;
    }
    return false;
}

// It shuffles at least once, even if the order already qualifies. The loop can end because the
// table holds disjoint triples, such as patterns 0, 1 and 2.
void TubeRules::ChoosePatterns(std::array<int, kPatterns>& patternOrder) {
    do {
        GameHelper::Shuffle(patternOrder);
    } while (FirstThreeOverlap(patternOrder));
}

bool TubeRules::Fits(const Bands& sample, const Bands& tube) {
    for (int b = 0; b < kBands; ++b) {
        // White in the tube fits any sample band, but a colour over a white sample band does not.
        if (!(tube[b] == sample[b]) && !tube[b].IsWhite()) return false;
    }
    return true;
}

bool TubeRules::CheckChosenTubes(const Bands& sample, std::span<const Bands> picked) {
    for (const Bands& tube : picked) {
        if (!Fits(sample, tube)) return false;
    }
    return true;
}

TubeRules::Board TubeRules::MakeBoard(const std::array<int, kPatterns>& patternOrder, int count, std::span<const Rgba8> paletteColours) {
    Board board;
    const int colours = static_cast<int>(paletteColours.size());
    if (colours == 0) return board;
    // The sample needs tubes 0 to 2, so at least three are made even for a smaller count.
    count = std::clamp(count, 3, kPatterns);
    auto draw = [&] { return paletteColours[engine::Random::Range(0, colours)]; };
    for (int k = 0; k < count; ++k) {
        Bands tube;
        const auto& pattern = kBandPatterns[patternOrder[k]];
        for (int b = 0; b < kBands; ++b) {
            // The palette must not hold white, or a coloured band would read as empty.
            if (pattern[b]) tube[b] = draw();
        }
        board.tubes.push_back(tube);
    }
    for (int k = 0; k < 3; ++k) {
        const auto& pattern = kBandPatterns[patternOrder[k]];
        for (int b = 0; b < kBands; ++b) {
            // No two of these patterns share a band, so no tube overwrites another's colour and
            // all three still fit.
            if (pattern[b]) board.sample[b] = board.tubes[k][b];
        }
    }
    if (colours < 2) return board;
    for (int k = 3; k < count; ++k) {
        Bands& tube = board.tubes[k];
        if (!Fits(board.sample, tube)) continue;
        // Every coloured band of this tube lies on a sample band of its colour: give one
        // of them another colour of the palette.
        std::vector<int> coloured;
        for (int b = 0; b < kBands; ++b) {
            if (kBandPatterns[patternOrder[k]][b]) coloured.push_back(b);
        }
        // One changed band is enough, since a tube fits only if all ten do. A tube with only band
        // 7 coloured fits by chance when it drew the sample's colour there.
        const int b = coloured[engine::Random::Range(0, static_cast<int>(coloured.size()))];
        std::vector<Rgba8> others;
        for (const Rgba8& c : paletteColours) {
            if (!(c == board.sample[b])) others.push_back(c);
        }
        if (!others.empty()) tube[b] = others[engine::Random::Range(0, static_cast<int>(others.size()))];
    }
    return board;
}

}  // namespace game
