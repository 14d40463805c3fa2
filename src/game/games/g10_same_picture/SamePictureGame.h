#pragma once
// Same picture: a sample card shows one picture and the player taps the board card that
// shows it. The difficulty sets the board (9, 16 or 30 cards) and the timer (20, 15 or
// 10 s); a wrong card costs 8 s and stays disabled. Otherwise the shared contract.
#include <functional>
#include <string>
#include <vector>

#include "game/core/MiniGame.h"

namespace game {

class SamePictureGame : public MiniGame {
public:
    // The card model: makes board card cardIndex under parent at the grid's cell size, its
    // button calling OnCardPressed(cardIndex), its picture in the child "Imatge".
    std::function<engine::GameObject*(engine::GameObject* parent, int cardIndex, float cell)> cardModel;
    engine::GameObject* board = nullptr;        // holds the cards in a grid layout
    engine::GameObject* sampleCard = nullptr;  // the sample card; its child 0 shows the sample
    std::vector<std::string> cardPictures;    // pool picture names
    std::vector<engine::GameObject*> cards;
    int cardCount = 8;
    int rightCard = 0;

    SamePictureGame();
    void CreateCards();
    void OnCardPressed(int cardIndex);
    std::vector<BotMove> AutoplayMoves(bool correct) override;

    // The picture shown by a card, or the sample ("" when none).
    std::string CardPicture(int cardIndex) const;
    std::string SamplePicture() const;

protected:
    float TimeForDifficulty(int difficulty) const override;
    void OnFirstActivation() override;
    void BuildBoard() override;
    engine::GameObject* AnswerObject(int pos) override;
    std::vector<const char*> MissingParts() const override;
};

}  // namespace game
