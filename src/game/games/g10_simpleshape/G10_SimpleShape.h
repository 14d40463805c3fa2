#pragma once
// Same picture: a sample card shows one picture and the player taps the board card that
// shows it. The difficulty sets the board (9, 16 or 30 cards) and the timer (20, 15 or
// 10 s); a wrong card costs 8 s and stays disabled. Otherwise the shared contract.
#include <functional>
#include <string>
#include <vector>

#include "game/core/MiniGame.h"

namespace game {

class G10_SimpleShape : public MiniGame {
public:
    // The card model: makes board card numCarta under parent at the grid's cell size, its
    // button calling onClickCarta(numCarta), its picture in the child "Imatge".
    std::function<engine::GameObject*(engine::GameObject* parent, int numCarta, float cell)> cardModel;
    engine::GameObject* board = nullptr;        // holds the cards in a grid layout
    engine::GameObject* cartaShapes = nullptr;  // the sample card; its child 0 shows the sample
    std::vector<std::string> texturasCartas;    // pool picture names
    std::vector<engine::GameObject*> listaCartas;
    int TOTAL_SHAPES = 8;
    int TEXTURE1 = 0;

    G10_SimpleShape();
    void createBoard();
    void onClickCarta(int numCarta);
    std::vector<BotMove> AutoplayMoves(bool correct) override;

    // The picture shown by a card, or the sample ("" when none).
    std::string CardPicture(int numCarta) const;
    std::string SamplePicture() const;

protected:
    float TimeForDifficulty(int dificultad) const override;
    void OnFirstActivation() override;
    void BuildBoard() override;
    engine::GameObject* AnswerObject(int pos) override;
    std::vector<const char*> MissingParts() const override;
};

}  // namespace game
