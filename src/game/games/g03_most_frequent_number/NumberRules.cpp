/*
 * Holds the tables and draws behind a panel: layout by difficulty, digits by count, options, text
 * sizes and colours. It keeps no round state, so the caller passes in the shuffled digits.
 */
#include "game/games/g03_most_frequent_number/NumberRules.h"

#include "engine/core/Random.h"

namespace game {

NumberLayout NumberRules::ForDifficulty(int difficulty) {
    if (difficulty == 1) return {&kEasyCounts, 12, 150, 50, 159};
    if (difficulty == 2) return {&kNormalCounts, 30, 105, 35, 89};
    // Any other difficulty lands here. The counts pointer refers to a static array, so the layout
    // can be copied freely.
    return {&kHardCounts, 54, std::nullopt, 30, 79};
}

std::vector<int> NumberRules::FillPanel(const std::array<int, 9>& digits, const std::array<int, 9>& counts) {
    std::vector<int> panel;
    // With digits 7, 3, ... the easy counts give 7 7 7 7 3 3 3 and so on; a count of 0 adds
    // nothing.
    for (int i = 0; i < 9; ++i) panel.insert(panel.end(), counts[i], digits[i]);
    return panel;
}

std::array<int, NumberRules::kOptions> NumberRules::Options(const std::array<int, 9>& digits) {
    std::array<int, kOptions> options{};
    for (int k = 0; k < kOptions; ++k) options[k] = digits[k];
    return options;
}

// The integer Range leaves out its upper end, hence the + 1.
int NumberRules::DrawTextSize(const NumberLayout& layout) { return engine::Random::Range(layout.minSize, layout.maxSize + 1); }

const std::array<engine::Color, 9>& NumberRules::Colours() {
    static const std::array<engine::Color, 9> colours{
        engine::Color::Hex(0x77D998),  // 1 mint
        engine::Color::Hex(0xFF8000),  // 2 orange
        engine::Color::Hex(0x00D4FF),  // 3 cyan
        engine::Color::Hex(0xB2653E),  // 4 brown
        engine::Color::Hex(0xFFFF00),  // 5 yellow
        engine::Color::Hex(0x0080FF),  // 6 blue
        engine::Color::Hex(0x4D8C8C),  // 7 teal
        engine::Color::Hex(0xFFFF8C),  // 8 pale yellow
        engine::Color::Hex(0xFFFFFF),  // 9 white
    };
    return colours;
}

}  // namespace game
