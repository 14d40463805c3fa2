#pragma once
// Lays its active children out in a grid of equal cells, row by row from the top left;
// the block of cells is aligned inside the group's rectangle by childAlignment.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    // Flexible: as many columns as fit the width. Otherwise constraintCount columns or rows.
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void ApplyLayout(const Rect& localRect) override;
};

}  // namespace engine
