#pragma once
// What the card-board games share: a board with a grid layout holding cardCount cards
// that the template's card model makes, placed at once; the picture on a card's face; a
// press on card k answering k; and the bot's move, the first card it can press that is
// right or wrong as asked. A card game says how its board is arranged, which card is
// right, and what the cards show.
//
// Sections: set by the template · the press path · hooks a card game writes · helpers.
#include <functional>
#include <string>
#include <vector>

#include "game/core/MiniGame.h"

namespace engine {
class GridLayoutGroup;
}

namespace game {

class CardBoardGame : public MiniGame {
public:
    // --- set by the template -----------------------------------------------------------------
    // Makes card cardIndex under the board at the grid's cell width, its button calling
    // OnCardPressed(cardIndex); a card that shows a picture has it on its face (CardPictureOf).
    std::function<engine::GameObject*(engine::GameObject* board, int cardIndex, float cell)> cardModel;
    engine::GameObject* board = nullptr;    // holds the cards; has a grid layout
    std::vector<std::string> cardPictures;  // what the boards deal from, by name
    // Made once, at first activation, in order.
    std::vector<engine::GameObject*> cards;
    int cardCount = 8;

    // --- the press path ------------------------------------------------------------------------
    // A card's button: answers cardIndex with IsRightCard; a card not on the board is ignored.
    // A game whose press is not one answer (a pick of three) overrides it.
    virtual void OnCardPressed(int cardIndex);
    std::vector<BotMove> AutoplayMoves(bool correct) override;
    std::vector<const char*> MissingParts() const override;

    // The picture on card cardIndex's face (nullptr when it has none), and its name ("" when
    // none).
    engine::Image* PictureOf(int cardIndex) const;
    std::string CardPicture(int cardIndex) const;

protected:
    // --- hooks a card game writes ----------------------------------------------------------------
    // Called once, on the first frame, before the cards are made: sets cardCount and the
    // board's grid (cell, columns, spacing) for GameHelper::difficulty, and whatever else the
    // card model reads. grid is nullptr when the board has none.
    virtual void ArrangeBoard(engine::GridLayoutGroup* grid) = 0;
    // Called by a press and by the bot, for a card on the board: whether it is a right answer
    // on the board shown now.
    virtual bool IsRightCard(int cardIndex) const = 0;

    // --- helpers -----------------------------------------------------------------------------------
    // Deals cardPictures in their order, one to a card, with look-alikes spread apart so that
    // no two share a board, every card back to its plain look; a card past the end of the
    // pictures shows none. The caller shuffles first. Returns how many cards show one.
    int DealPictures();

    // ArrangeBoard, then the cards, placed now rather than at the next drawing, so that a press
    // in the first frame finds its card.
    void OnFirstActivation() final;
    engine::GameObject* AnswerObject(int pos) override;
    bool OnBoard(int cardIndex) const { return cardIndex >= 0 && cardIndex < static_cast<int>(cards.size()); }
};

}  // namespace game
