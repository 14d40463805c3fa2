/*
 * Measures whether a slice of one picture can be told from the same slice of the other cards. Read
 * turns pixels into a fixed grid, and Shows decides which cells a cut uncovers. Ink and Difference
 * add up those cells, Judge combines them for one card and one cut, and Choose tries cards and
 * cuts until a verdict is fair. Nothing is kept between calls.
 */
#include "game/games/g08_picture_slice/SliceCheck.h"

#include <algorithm>
#include <cmath>

namespace game {

SliceCheck::Picture SliceCheck::Read(const uint32_t* pixels, int pitch, SliceRules::Box box) {
    Picture p;
    p.aspect = box.h > 0 ? static_cast<float>(box.w) / static_cast<float>(box.h) : 1.0f;
    p.cells.assign(kGrid * kGrid, {0, 0, 0, 0});
    std::vector<float> weight(kGrid * kGrid, 0);
    for (int y = 0; y < box.h; ++y) {
        // Scales a row of the box to a grid row: in a box 128 high, row 127 gives 127 * 64 / 128 =
        // 63, and two rows share each grid row.
        const int gy = std::min(kGrid - 1, y * kGrid / std::max(1, box.h));
        const uint32_t* row = pixels + static_cast<std::size_t>(box.y + y) * pitch + box.x;
        for (int x = 0; x < box.w; ++x) {
            const int gx = std::min(kGrid - 1, x * kGrid / std::max(1, box.w));
            const uint32_t v = row[x];
            const float a = static_cast<float>(v >> 24) / 255.0f;
            std::array<float, 4>& cell = p.cells[gy * kGrid + gx];
            // Colour is weighted by alpha, so the hidden colour of a clear pixel counts for
            // nothing.
            cell[0] += a * static_cast<float>((v >> 16) & 0xFF) / 255.0f;
            cell[1] += a * static_cast<float>((v >> 8) & 0xFF) / 255.0f;
            cell[2] += a * static_cast<float>(v & 0xFF) / 255.0f;
            cell[3] += a;
            weight[gy * kGrid + gx] += 1;
        }
    }
    for (int k = 0; k < kGrid * kGrid; ++k) {
        // A box under 64 pixels wide or high leaves some cells without a pixel; they stay zero and
        // must not be divided by.
        if (weight[k] > 0) {
            for (float& c : p.cells[k]) c /= weight[k];
        }
    }
    return p;
}

bool SliceCheck::Shows(SliceCut cut, float fill, float aspect, int x, int y) {
    // A cell is judged by its centre. With a fill of 0.05 from the left, columns 0 to 2 show,
    // since 2.5 / 64 is below 0.05 and 3.5 / 64 is not.
    const float u = (static_cast<float>(x) + 0.5f) / kGrid, v = (static_cast<float>(y) + 0.5f) / kGrid;
    switch (cut) {
        case SliceCut::FromLeft: return u < fill;
        case SliceCut::FromTop: return v < fill;
        case SliceCut::Radial: {
            // Clockwise from twelve o'clock, measured on the picture as shown (aspect wide).
            float angle = std::atan2((u - 0.5f) * aspect, -(v - 0.5f));
            // atan2 gives negative angles for the left half; a full turn is added so that the
            // sweep runs from 0 to 2 pi.
            if (angle < 0) angle += 2 * static_cast<float>(M_PI);
            return angle < fill * 2 * static_cast<float>(M_PI);
        }
    }
    return false;
}

float SliceCheck::Ink(const Picture& p, SliceCut cut, float fill) {
    float ink = 0;
    int shown = 0;
    for (int y = 0; y < kGrid; ++y) {
        for (int x = 0; x < kGrid; ++x) {
            if (!Shows(cut, fill, p.aspect, x, y)) continue;
            ink += p.cells[y * kGrid + x][3];
            ++shown;
        }
    }
    return shown ? ink / static_cast<float>(shown) : 0;
}

float SliceCheck::Difference(const Picture& sample, const Picture& other, SliceCut cut, float fill) {
    float differ = 0, drawn = 0;
    for (int y = 0; y < kGrid; ++y) {
        for (int x = 0; x < kGrid; ++x) {
            // The sample's aspect picks the cells for both pictures, so the same cells are
            // compared.
            if (!Shows(cut, fill, sample.aspect, x, y)) continue;
            const auto& a = sample.cells[y * kGrid + x];
            const auto& b = other.cells[y * kGrid + x];
            float d = 0;
            for (int c = 0; c < 4; ++c) d = std::max(d, std::fabs(a[c] - b[c]));
            differ += d;
            drawn += std::max(a[3], b[3]);
        }
    }
    // No channel exceeds its cover, so the result stays within 0 and 1. Two blank slices give 0,
    // which counts as alike.
    return drawn > 0 ? differ / drawn : 0;
}

SliceCheck::Verdict SliceCheck::Judge(const std::vector<const Picture*>& board, int rightCard, SliceCut cut, float fill) {
    Verdict v;
    // The default verdict has no ink, so an index out of range or a null picture is never fair.
    if (rightCard < 0 || rightCard >= static_cast<int>(board.size()) || !board[rightCard]) return v;
    v.ink = Ink(*board[rightCard], cut, fill);
    for (int k = 0; k < static_cast<int>(board.size()); ++k) {
        if (k == rightCard || !board[k]) continue;
        const float d = Difference(*board[rightCard], *board[k], cut, fill);
        if (d < v.leastDifference) {
            v.leastDifference = d;
            v.nearestCard = k;
        }
    }
    return v;
}

SliceCheck::Choice SliceCheck::Choose(const std::vector<const Picture*>& board, float fill, int drawnCard, int drawnOrigin) {
    const int n = static_cast<int>(board.size());
    for (int i = 0; i < n; ++i) {
        // With 8 cards, a drawn card 6 and a drawn origin 2, the order is card 6 with cuts 2, 0
        // and 1, then cards 7, 0, 1 and so on. Neither drawn value may be negative.
        const int card = (drawnCard + i) % n;
        for (int j = 0; j < 3; ++j) {
            const int origin = (drawnOrigin + j) % 3;
            if (Judge(board, card, SliceRules::CutFor(origin), fill).Fair()) return {card, origin, true};
        }
    }
    return {drawnCard, drawnOrigin, false};
}

}  // namespace game
