#pragma once
// Two shapes: a target card shows two pictures, and the player taps the two board cards
// that show them, in any order; points come once, after the second. From difficulty 2
// the targets are silhouettes; at 3 the board is too, and its pictures keep turning. A
// wrong card costs 10 s; every pressed card stays disabled for the repetition.
#include <functional>
#include <string>
#include <vector>

#include "game/core/MiniGame.h"

namespace game {

class TwoShapesGame : public MiniGame {
public:
    // The card model: makes board card cardIndex under parent at the grid's cell size, its
    // button calling OnCardPressed(cardIndex), its picture in the child "Imatge".
    std::function<engine::GameObject*(engine::GameObject* parent, int cardIndex, float cell)> cardModel;
    engine::GameObject* board = nullptr;        // holds the cards in a grid layout
    engine::GameObject* targetCard = nullptr;  // the target card; children 0 and 1 show the targets
    std::vector<std::string> cardPictures;    // pool picture names
    std::vector<engine::GameObject*> cards;
    int cardCount = 8;
    bool rotatePictures = false;
    int firstTarget = 0, secondTarget = 1;

    TwoShapesGame();
    void CreateCards();
    void OnCardPressed(int cardIndex);
    std::vector<BotMove> AutoplayMoves(bool correct) override;

    // The picture a board card shows ("" when none), and whether it is one of the targets.
    std::string CardPicture(int cardIndex) const;
    bool IsTarget(const std::string& picture) const;
    engine::Image* PictureOf(int cardIndex) const;

protected:
    float TimeForDifficulty(int) const override;
    void OnFirstActivation() override;
    void BuildBoard() override;
    engine::GameObject* AnswerObject(int pos) override;
    std::vector<const char*> MissingParts() const override;
    void Update() override;
};

}  // namespace game
