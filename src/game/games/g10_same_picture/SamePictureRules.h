#pragma once
// The same-picture game's decisions, apart from the screen: what each difficulty plays
// with, and which board card the sample shows.
#include <optional>

namespace game {

struct SamePictureLayout {
    float time = 15;             // seconds of a sample
    int cards = 8;               // cardCount
    float cell = 115;            // cell side of the board grid
    std::optional<int> columns;  // unset: as the template has it
    std::optional<float> spacing;
};

class SamePictureRules {
public:
    static constexpr float kPenalty = 8;

    // 1: 20 s, 9 cards of 150 in 3 columns; 2: 15 s, 16 of 115 spaced 6; else 10 s, 30 of
    // 90 in 6 columns spaced 5.
    static SamePictureLayout ForDifficulty(int difficulty);
    // rightCard: one of the board's cards, uniformly (the engine's generator).
    static int DrawSample(int cards);
};

}  // namespace game
