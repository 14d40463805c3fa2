#pragma once
// The arithmetic of the word list's layout: its entries run left to right in reading
// order over a fixed number of rows of about equal width; a new row begins after the
// entry that first makes a row at least one row width wide.
#include <string>
#include <vector>

namespace game::wordsearch {

struct WordListLayout {
    struct Entry {
        float width = 0, height = 0;  // 0 x 0 for a hidden entry, which still adds the spacing
    };
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };
    float spacing = 0;
    int rows = 1;
    Padding padding;
    float alignX = 0, alignY = 0;  // 0 left/top, 0.5 centre, 1 right/bottom

    float RowPreferredWidth(const std::vector<Entry>& entries) const;
    float Width(const std::vector<Entry>& entries) const;
    float Height(const std::vector<Entry>& entries) const;
    struct Placed {
        float x = 0, y = 0;  // left and top edges from the container's left and top
    };
    std::vector<Placed> Place(const std::vector<Entry>& entries, float containerWidth, float containerHeight) const;
};

// The clock as minutes and seconds: 65 reads "1:05", 9 reads "0:09".
std::string ClockText(int seconds);

}  // namespace game::wordsearch
