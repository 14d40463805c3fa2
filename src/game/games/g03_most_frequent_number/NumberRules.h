#pragma once
// The most-frequent-number game's decisions, apart from the screen: the digit counts of
// each difficulty, the panel they fill, the five options, and the digits' colours.
#include <array>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace game {

struct NumberLayout {
    const std::array<int, 9>* counts = nullptr;  // digitCounts: count i goes to digit digits[i]
    int total = 12;                              // cellCount, the sum of the counts
    std::optional<float> cell;                   // unset: the template's cell size
    int minSize = 30, maxSize = 79;              // text size range, both included
};

class NumberRules {
public:
    static constexpr float kTime = 25;
    // In every list the first count is larger than all others: the answer is unique.
    static constexpr std::array<int, 9> kEasyCounts{4, 3, 2, 2, 1, 0, 0, 0, 0};
    static constexpr std::array<int, 9> kNormalCounts{7, 5, 5, 4, 3, 2, 2, 1, 1};
    static constexpr std::array<int, 9> kHardCounts{10, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr int kOptions = 5;

    static NumberLayout ForDifficulty(int difficulty);
    // 10 s at difficulty 1, 15 s above.
    static float PenaltyFor(int difficulty) { return difficulty == 1 ? 10.0f : 15.0f; }

    // panelDigits before its shuffle: digit digits[i] in the next counts[i]
    // places, from place 0. digits[0] is then the most frequent digit.
    static std::vector<int> FillPanel(const std::array<int, 9>& digits, const std::array<int, 9>& counts);
    // The five most frequent digits, in count order (the controller shuffles them).
    static std::array<int, kOptions> Options(const std::array<int, 9>& digits);
    // A cell's text size: uniform in the layout's range.
    static int DrawTextSize(const NumberLayout& layout);

    // The colour of digit d is entry d - 1. Chosen so that players with
    // protanopia or deuteranopia tell them apart too, and all read well on kPanelColour.
    static const std::array<engine::Color, 9>& Colours();
    static constexpr engine::Color kPanelColour = engine::Color::Hex(0x1B1F3B);
};

}  // namespace game
