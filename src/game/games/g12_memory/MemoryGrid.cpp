/*
 * Gives the controller its layout numbers, a shuffled card order and a colour comparison, and
 * keeps no state between calls.
 */
#include "game/games/g12_memory/MemoryGrid.h"

#include <numeric>

#include "game/core/GameHelper.h"

namespace game {

MemoryLayout MemoryGrid::ForDifficulty(int dificultad) {
    if (dificultad == 1) return {.TOTAL_SHAPES = 9, .CARTAS_TO_TOUCH = 3, .cellSize = 150, .columns = 3, .spacing = 8};
    if (dificultad == 2) return {.TOTAL_SHAPES = 16, .CARTAS_TO_TOUCH = 8, .cellSize = 120, .columns = 4, .spacing = 8};
    return {.TOTAL_SHAPES = 24, .CARTAS_TO_TOUCH = 12, .cellSize = 120, .columns = 6, .spacing = 5};
}

std::vector<int> MemoryGrid::CardOrder(int totalShapes) {
    // A negative count becomes an empty order instead of wrapping to a huge size.
    std::vector<int> order(static_cast<size_t>(std::max(0, totalShapes)));
    std::iota(order.begin(), order.end(), 0);
    GameHelper::RandomizeArray(order);
    return order;
}

bool MemoryGrid::IsMarkColour(const engine::Color& mark, const engine::Color& colorSelected) {
    const float dr = mark.r - colorSelected.r, dg = mark.g - colorSelected.g, db = mark.b - colorSelected.b,
                da = mark.a - colorSelected.a;
    // One channel off by 1/255 gives about 0.000015, far above the limit, so even neighbouring
    // 8-bit colours stay distinct.
    return dr * dr + dg * dg + db * db + da * da < 9.9999994e-11f;
}

}  // namespace game
