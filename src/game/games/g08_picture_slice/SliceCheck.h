#pragma once
// Whether a sample's slice gives its picture away, and only its picture. A slice is fair
// when it shows enough of the drawing (its ink) and differs enough from the same slice of
// every other card on the board. Pictures are read as a small grid of their drawing's box,
// so the rule runs on plain pixels and needs no screen.
#include <array>
#include <cstdint>
#include <vector>

#include "game/games/g08_picture_slice/SliceRules.h"

namespace game {

class SliceCheck {
public:
    static constexpr int kGrid = 64;
    // A slice shows at least this much ink (the mean cover of its cells)...
    static constexpr float kMinInk = 0.2f;
    // ...and differs from another card's same slice by at least this much: the largest
    // difference of premultiplied colour or cover in each cell, summed and set against the
    // cover of either (0 the same drawing, 1 nothing alike), so the empty part of a slice
    // neither helps nor hides a difference.
    static constexpr float kMinDifference = 0.3f;

    // A picture's drawing, its box (SliceRules::Covered) averaged into kGrid x kGrid cells of
    // premultiplied colour and cover.
    struct Picture {
        float aspect = 1;  // the box's width over its height
        std::vector<std::array<float, 4>> cells =  // r, g, b, a in 0..1, row by row
            std::vector<std::array<float, 4>>(kGrid * kGrid, {0, 0, 0, 0});
    };
    // From 0xAARRGGBB rows of pitch pixels, over box.
    static Picture Read(const uint32_t* pixels, int pitch, SliceRules::Box box);

    // Whether the cell (x, y) of the grid shows when the picture, aspect wide for each unit
    // high, is cut that way to that share.
    static bool Shows(SliceCut cut, float fill, float aspect, int x, int y);
    static float Ink(const Picture& p, SliceCut cut, float fill);
    static float Difference(const Picture& sample, const Picture& other, SliceCut cut, float fill);

    struct Verdict {
        float ink = 0;
        float leastDifference = 1;  // to the nearest other card
        int nearestCard = -1;
        bool Fair() const { return ink >= kMinInk && leastDifference >= kMinDifference; }
    };
    static Verdict Judge(const std::vector<const Picture*>& board, int rightCard, SliceCut cut, float fill);

    struct Choice {
        int rightCard = 0;
        int fillOrigin = 0;
        bool fair = false;
    };
    // The first fair sample, trying the drawn one first, then its other cuts, then the next
    // cards in board order with each cut. Not fair when none of them is (the board is then
    // drawn anew).
    static Choice Choose(const std::vector<const Picture*>& board, float fill, int drawnCard, int drawnOrigin);
};

}  // namespace game
