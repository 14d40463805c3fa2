/*
 * Picks the grid's layout, deals a random card order and compares colours, keeping no state
 * between calls.
 */
#include "game/games/g12_memory_grid/MemoryGridRules.h"

#include <numeric>

#include "game/core/GameHelper.h"

namespace game {

MemoryLayout MemoryGridRules::ForDifficulty(int difficulty) {
    // Any value other than 1 or 2, even 0 or a negative one, gets the largest grid.
    if (difficulty == 1) return {.cardCount = 9, .markedCount = 3, .cellSize = 150, .columns = 3, .spacing = 8};
    if (difficulty == 2) return {.cardCount = 16, .markedCount = 8, .cellSize = 120, .columns = 4, .spacing = 8};
    return {.cardCount = 24, .markedCount = 12, .cellSize = 120, .columns = 6, .spacing = 5};
}

std::vector<int> MemoryGridRules::CardOrder(int cardCount) {
    // A negative count becomes 0, as the cast to size_t would turn it into a huge size.
    std::vector<int> order(static_cast<size_t>(std::max(0, cardCount)));
    std::iota(order.begin(), order.end(), 0);
    GameHelper::Shuffle(order);
    return order;
}

bool MemoryGridRules::IsMarkColour(const engine::Color& mark, const engine::Color& markColour) {
    const float dr = mark.r - markColour.r, dg = mark.g - markColour.g, db = mark.b - markColour.b,
                da = mark.a - markColour.a;
    // Both sides are squared, so one channel alone may differ by just under 0.00001.
    return dr * dr + dg * dg + db * db + da * da < 9.9999994e-11f;
}

}  // namespace game
