/*
 * Works out where a number of equal cards go in an area, as large as fits up to maxScale. Arrange
 * tries a single page first; if the cards would fall below minScale it reserves a pager strip,
 * splits them over pages and searches again for one page's grid. BestGrid does both searches, and
 * the rectangles come out in card order with their page number.
 */
#include "game/scenes/GameGridLayout.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

struct Grid {
    int columns = 1, rows = 1;
    float scale = 0;
};

// The grid of count cards whose cards are largest in width x height.
Grid BestGrid(int count, float width, float height, engine::Vec2 card, engine::Vec2 gap, float maxScale) {
    Grid best;
    for (int columns = 1; columns <= count; ++columns) {
        const int rows = (count + columns - 1) / columns;
        const float w = columns * card.x + (columns - 1) * gap.x;
        const float h = rows * card.y + (rows - 1) * gap.y;
        const float scale = std::min({maxScale, width / w, height / h});
        const int empty = columns * rows - count, bestEmpty = best.columns * best.rows - count;
        constexpr float kSame = 1e-3f;
        const bool larger = scale > best.scale + kSame;
        const bool asLarge = std::abs(scale - best.scale) <= kSame;
        // One column is taken unconditionally as a first result. After that a clearly larger scale
        // wins, and within 0.001 the grid with no more empty cells, so a full tie goes to more
        // columns.
        if (columns == 1 || larger || (asLarge && empty <= bestEmpty)) best = {columns, rows, scale};
    }
    return best;
}

}  // namespace

GameGridLayout GameGridLayout::Arrange(int count, engine::Rect area, engine::Vec2 cardSize, engine::Vec2 gap, float minScale,
                                       float maxScale) {
    GameGridLayout out;
    if (count <= 0) return out;
    Grid grid = BestGrid(count, area.width, area.height, cardSize, gap, maxScale);
    int perPage = count;
    engine::Rect cardsArea = area;
    if (grid.scale < minScale) {
        cardsArea.height = std::max(0.0f, area.height - kPagerHeight);
        out.pager = {area.x, cardsArea.yMax(), area.width, kPagerHeight};
        // A row has one gap fewer than cards, so one gap is added to the width: 700 with cards of
        // 200 and gaps of 20 gives 720 / 220, so 3 columns at full size.
        const int fitColumns = std::max(1, static_cast<int>(std::floor((cardsArea.width + gap.x) / (cardSize.x + gap.x))));
        const int fitRows = std::max(1, static_cast<int>(std::floor((cardsArea.height + gap.y) / (cardSize.y + gap.y))));
        out.pages = (count + fitColumns * fitRows - 1) / (fitColumns * fitRows);
        // Spreads the cards evenly: 9 cards with room for 4 make 3 pages of 3, not 4, 4 and 1.
        perPage = (count + out.pages - 1) / out.pages;
        grid = BestGrid(perPage, cardsArea.width, cardsArea.height, cardSize, gap, maxScale);
    }
    out.columns = grid.columns;
    out.rows = grid.rows;
    out.scale = grid.scale;

    const engine::Vec2 step{(cardSize.x + gap.x) * grid.scale, (cardSize.y + gap.y) * grid.scale};
    const engine::Vec2 size{cardSize.x * grid.scale, cardSize.y * grid.scale};
    // Each step includes the gap after its card, so the last gap is taken off before centring.
    const float blockW = grid.columns * step.x - gap.x * grid.scale;
    const float blockH = grid.rows * step.y - gap.y * grid.scale;
    const float left = cardsArea.x + (cardsArea.width - blockW) / 2;
    const float top = cardsArea.y + (cardsArea.height - blockH) / 2;
    out.cards.reserve(count);
    for (int k = 0; k < count; ++k) {
        const int page = k / perPage;
        const int onPage = std::min(perPage, count - page * perPage);
        const int i = k - page * perPage;
        const int row = i / grid.columns, column = i % grid.columns;
        // The cards of a short last row sit in the middle of it.
        const int inRow = std::min(grid.columns, onPage - row * grid.columns);
        // With 3 columns and 2 cards in the row, both move right by half a step.
        const float shift = (grid.columns - inRow) * step.x / 2;
        out.cards.push_back({page, {left + shift + column * step.x, top + row * step.y, size.x, size.y}});
    }
    return out;
}

}  // namespace game
