#pragma once
// The water-colour rules, apart from any widget: the 22 band patterns, the choice of three
// patterns that share no band, the colours of every tube and of the sample they make, and
// the fit test of a picked triple.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace game {

struct Rgba8 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Rgba8&) const = default;
    // An empty band: red, green and blue all 255, whatever the alpha.
    bool IsWhite() const { return r == 255 && g == 255 && b == 255; }
};

inline constexpr int kBands = 10;
using Bands = std::array<Rgba8, kBands>;  // band 1 at index 0
inline constexpr int kPatterns = 22;

class TubeRules {
public:
    // Row = pattern, column = band 1..10, 1 = coloured.
    static const std::array<std::array<int, kBands>, kPatterns> kBandPatterns;

    // Whether two or more of the first three patterns named by the order colour one band.
    static bool FirstThreeOverlap(const std::array<int, kPatterns>& patternOrder);
    // Shuffles the order until its first three patterns share no band: they are the solution.
    static void ChoosePatterns(std::array<int, kPatterns>& patternOrder);

    // A tube's band fits the sample's band when it is white or has exactly the sample's
    // colour; a tube fits when all ten bands do.
    static bool Fits(const Bands& sample, const Bands& tube);
    // The pick is right when every picked tube fits. Covering the sample is not asked.
    static bool CheckChosenTubes(const Bands& sample, std::span<const Bands> picked);

    struct Board {
        std::vector<Bands> tubes;  // tube k has pattern patternOrder[k]; 0..2 are the solution
        Bands sample;
    };
    // Colours tubes 0..count-1 with colours drawn from the palette (repeats allowed) and
    // builds the sample from the first three. A distractor that happens to fit the sample
    // gets one of its bands recoloured, so the three solution tubes are the only tubes
    // that fit and the board has exactly one right triple. Needs two colours or more.
    static Board MakeBoard(const std::array<int, kPatterns>& patternOrder, int count, std::span<const Rgba8> paletteColours);
};

}  // namespace game
