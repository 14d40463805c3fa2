#pragma once
// The memory grid's rules, apart from any widget: how large the grid is at a difficulty,
// which cards carry the mark, and when a hidden mark counts as the mark colour.
#include <vector>

#include "engine/core/Math.h"

namespace game {

struct MemoryLayout {
    int cardCount = 9;
    int markedCount = 3;
    float cellSize = 150;
    int columns = 3;
    float spacing = 8;
};

class MemoryGridRules {
public:
    // 9 cards with 3 marked at difficulty 1, 16 with 8 at 2, 24 with 12 otherwise.
    static MemoryLayout ForDifficulty(int difficulty);
    // Seconds to find the marks: 20 at every difficulty.
    static float TimeFor(int) { return 20.0f; }
    // A fresh card order: the card numbers shuffled; its first markedCount entries
    // are the marked cards.
    static std::vector<int> CardOrder(int cardCount);
    // Whether a card's hidden mark is the mark colour: the squared channel differences
    // sum to less than 1e-10, so a colour that went through a float round trip still counts.
    static bool IsMarkColour(const engine::Color& mark, const engine::Color& markColour);
};

}  // namespace game
