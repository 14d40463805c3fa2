#pragma once
// Where the game cards of the practice menu go, for any number of games and any canvas:
// a grid as large as the area lets it be, on pages only when so many games would make the
// cards too small to read. A plain rule without widgets, so that it is tested alone.
#include <vector>

#include "engine/core/Math.h"

namespace game {

struct GameGridLayout {
    // A card at full size is cardSize; the grid scales it between these (the canvas is
    // never below 1280 x 720, where fourteen cards fit at 1).
    static constexpr float kMinScale = 0.7f;
    static constexpr float kMaxScale = 2.2f;
    // The band below the cards that holds the page buttons, when there are pages.
    static constexpr float kPagerHeight = 84;

    struct Card {
        int page = 0;
        engine::Rect rect;  // in the area's space, scaled
    };
    int columns = 0;
    int rows = 0;
    int pages = 1;
    float scale = 1;
    std::vector<Card> cards;  // by game index
    engine::Rect pager;       // the page buttons' band (empty with one page)

    // The columns are those that make the cards largest; of grids as large, the one with
    // the fewest empty places, then the widest. A short last row is centred. On pages, the
    // pages are filled evenly and each is laid out alike.
    // A card is never drawn below minScale (its name would be too small to read) nor above
    // maxScale.
    static GameGridLayout Arrange(int count, engine::Rect area, engine::Vec2 cardSize, engine::Vec2 gap, float minScale = kMinScale,
                                  float maxScale = kMaxScale);
};

}  // namespace game
