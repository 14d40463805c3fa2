/*
 * Draws a board and a sample, then lets SliceCheck move the sample to a fair card and cut. If the
 * board has none, the names are shuffled and drawn again, up to a fixed number of times.
 */
#include "game/games/g08_picture_slice/SliceDeal.h"

#include <algorithm>

#include "content/pictures/PictureSelection.h"
#include "engine/core/Random.h"
#include "game/core/GameHelper.h"

namespace game {

SliceBoard SliceDeal::Deal(std::vector<std::string>& names, int cardCount, float fill, bool shuffle,
                           const std::function<const SliceCheck::Picture&(const std::string&)>& pictureOf) {
    SliceBoard board;
    const int n = std::min<int>(cardCount, static_cast<int>(names.size()));
    board.fillOrigin = engine::Random::Range(0, 3);
    if (shuffle) GameHelper::Shuffle(names);
    // Look-alikes (two fish) never share a board: the slice must point at one card.
    content::PictureSelection::SpreadGroups(names, n);
    // The range keeps one value even when there are no cards.
    board.rightCard = engine::Random::Range(0, std::max(1, n));
    if (n <= 0) return board;
    for (;;) {
        std::vector<const SliceCheck::Picture*> pictures;
        // The pointers are kept until Choose returns, so pictureOf must return references that
        // stay valid while the other names are read.
        for (int k = 0; k < n; ++k) pictures.push_back(&pictureOf(names[k]));
        const SliceCheck::Choice choice = SliceCheck::Choose(pictures, fill, board.rightCard, board.fillOrigin);
        // After 20 redraws the 21st board is accepted as it is, with fair left false for the
        // caller to see.
        if (choice.fair || board.redraws == kMaxRedraws) {
            board.rightCard = choice.rightCard;
            board.fillOrigin = choice.fillOrigin;
            board.fair = choice.fair;
            return board;
        }
        ++board.redraws;
        GameHelper::Shuffle(names);
        content::PictureSelection::SpreadGroups(names, n);
        board.rightCard = engine::Random::Range(0, n);
        board.fillOrigin = engine::Random::Range(0, 3);
    }
}

}  // namespace game
