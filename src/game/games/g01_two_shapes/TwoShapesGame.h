#pragma once
// Two shapes: a target card shows two pictures, and the player taps the two board cards
// that show them, in any order; points come once, after the second. From difficulty 2
// the targets are silhouettes; at 3 the board is too, and its pictures keep turning. A
// wrong card costs 10 s; every pressed card stays disabled for the repetition.
#include <string>

#include "game/core/CardBoardGame.h"

namespace game {

class TwoShapesGame : public CardBoardGame {
public:
    engine::GameObject* targetCard = nullptr;  // the target card; children 0 and 1 show the targets
    bool rotatePictures = false;
    int firstTarget = 0, secondTarget = 1;

    TwoShapesGame();

    // Whether a picture, by name, is one of the targets.
    bool IsTarget(const std::string& picture) const;

protected:
    float TimeForDifficulty(int) const override;
    void ArrangeBoard(engine::GridLayoutGroup* grid) override;
    bool IsRightCard(int cardIndex) const override { return IsTarget(CardPicture(cardIndex)); }
    void BuildBoard() override;
    std::vector<const char*> MissingParts() const override;
    void Update() override;
};

}  // namespace game
