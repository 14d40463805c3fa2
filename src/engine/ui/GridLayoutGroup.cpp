/*
 * Turns the constraint into a column count, then places child i at column i % columns and row i /
 * columns, after shifting the whole block by the alignment share. EndPlacement closes the pass
 * even when there are no children.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

void GridLayoutGroup::ApplyLayout(const Rect& localRect) {
    const std::vector<GameObject*> children = ActiveChildren();
    const int n = static_cast<int>(children.size());
    if (n == 0) {
        EndPlacement();
        return;
    }
    const float innerW = localRect.width - padding.left - padding.right;
    const float innerH = localRect.height - padding.top - padding.bottom;
    const float stepX = cellSize.x + spacing.x;
    const float stepY = cellSize.y + spacing.y;

    int columns = n;
    switch (constraint) {
        case Constraint::FixedColumnCount: columns = std::max(1, constraintCount); break;
        case Constraint::FixedRowCount: {
            const int rows = std::max(1, constraintCount);
            // Rounds up so that no child is left over: 7 children in 3 rows give (7 + 2) / 3 = 3
            // columns.
            columns = (n + rows - 1) / rows;
            break;
        }
        case Constraint::Flexible:
            // A small tolerance, so that a width made for exactly k cells holds k.
            if (stepX > 0) columns = std::max(1, static_cast<int>(std::floor((innerW + spacing.x + 0.001f) / stepX)));
            break;
    }
    // Fewer children than columns shrink the block, so 2 children in 5 columns are aligned as a
    // block 2 cells wide.
    const int usedColumns = std::min(columns, n);
    const int usedRows = (n + columns - 1) / columns;
    const float blockW = usedColumns * cellSize.x + (usedColumns - 1) * spacing.x;
    const float blockH = usedRows * cellSize.y + (usedRows - 1) * spacing.y;
    const Vec2 share = AlignmentShare();
    const float startX = padding.left + (innerW - blockW) * share.x;
    const float startY = padding.top + (innerH - blockH) * share.y;

    for (int i = 0; i < n; ++i) {
        const int column = i % columns;
        const int row = i / columns;
        PlaceChild(children[i], Rect{startX + column * stepX, startY + row * stepY, cellSize.x, cellSize.y});
    }
    EndPlacement();
}

}  // namespace engine
