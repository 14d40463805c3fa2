#pragma once
// Deals a picture-slice board: the cut, the order of the pool (its first n pictures are the
// cards) and the card the sample comes from, drawn from the engine's generator. A sample
// that SliceCheck finds unfair is never dealt: another cut, another card, or the board
// shuffled anew.
#include <functional>
#include <string>
#include <vector>

#include "game/games/g08_picture_slice/SliceCheck.h"

namespace game {

struct SliceBoard {
    int rightCard = 0;
    int fillOrigin = 0;
    bool fair = false;
    int redraws = 0;  // boards shuffled anew because no sample on them was fair
};

class SliceDeal {
public:
    static constexpr int kMaxRedraws = 20;
    // names is reordered in place; shuffle false keeps the order it has (the first board
    // takes the pool as shuffled when the game starts). pictureOf reads a picture by name.
    static SliceBoard Deal(std::vector<std::string>& names, int cardCount, float fill, bool shuffle,
                           const std::function<const SliceCheck::Picture&(const std::string&)>& pictureOf);
};

}  // namespace game
