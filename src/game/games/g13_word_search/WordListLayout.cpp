/*
 * Works out the size of a word list wrapped over rows and the place of its entries, and formats
 * the clock. RowPreferredWidth gives the width at which a row is full; Width and Place both break
 * rows by it, so the two must keep the same rule or the block's width no longer matches the
 * places. Nothing is stored between calls.
 */
#include "game/games/g13_word_search/WordListLayout.h"

#include <algorithm>
#include <cmath>

namespace game::wordsearch {

float WordListLayout::RowPreferredWidth(const std::vector<Entry>& entries) const {
    float sum = 0;
    for (const Entry& e : entries) sum += e.width;
    const float n = static_cast<float>(entries.size());
    // Four entries of 100 with spacing 10 over 2 rows give (400 + 30) / 2 = 215; x runs 110, 220,
    // so the second entry closes the row.
    return (sum + spacing * (n - 1)) / static_cast<float>(std::max(1, rows));
}

float WordListLayout::Width(const std::vector<Entry>& entries) const {
    const float row = RowPreferredWidth(entries);
    float x = 0, widest = 0;
    for (const Entry& e : entries) {
        x += e.width + spacing;
        if (x >= row) {
            widest = std::max(widest, x);
            x = 0;
        }
    }
    // A last row left open is narrower than row, so it can't be the widest.
    return widest + padding.left + padding.right;
}

float WordListLayout::Height(const std::vector<Entry>& entries) const {
    float h = 0;
    // The first entry's height stands for all of them.
    if (!entries.empty()) h = entries.front().height * static_cast<float>(rows) + static_cast<float>(rows - 1) * spacing;
    return h + padding.top + padding.bottom;
}

std::vector<WordListLayout::Placed> WordListLayout::Place(const std::vector<Entry>& entries, float containerWidth,
                                                         float containerHeight) const {
    const float row = RowPreferredWidth(entries);
    const float x0 = padding.left + (containerWidth - padding.left - padding.right) * alignX;
    const float y0 = padding.top + (containerHeight - padding.top - padding.bottom) * alignY;
    float x = x0, y = y0;
    std::vector<Placed> out;
    for (const Entry& e : entries) {
        out.push_back({x, y});
        x += e.width + spacing;
        if (x - x0 >= row) {
            x = x0;
            y += e.height + spacing;
        }
    }
    return out;
}

std::string ClockText(int t) {
    const int minutes = static_cast<int>(std::floor(static_cast<double>(t) / 60.0));
    const int seconds = t % 60;  // keeps the sign of t
    return std::to_string(minutes) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds);
}

}  // namespace game::wordsearch
