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

class G1_2Shapes : public MiniGame {
public:
    // The card model: makes board card numCarta under parent at the grid's cell size, its
    // button calling onClickCarta(numCarta), its picture in the child "Imatge".
    std::function<engine::GameObject*(engine::GameObject* parent, int numCarta, float cell)> cardModel;
    engine::GameObject* board = nullptr;        // holds the cards in a grid layout
    engine::GameObject* cartaShapes = nullptr;  // the target card; children 0 and 1 show the targets
    std::vector<std::string> texturasCartas;    // pool picture names
    std::vector<engine::GameObject*> listaCartas;
    int TOTAL_SHAPES = 8;
    bool APPLY_ROTATION = false;
    int TEXTURE1 = 0, TEXTURE2 = 1;

    G1_2Shapes();
    void createBoard();
    void onClickCarta(int numCarta);
    std::vector<BotMove> AutoplayMoves(bool correct) override;

    // The picture a board card shows ("" when none), and whether it is one of the targets.
    std::string CardPicture(int numCarta) const;
    bool IsTarget(const std::string& picture) const;
    engine::Image* PictureOf(int numCarta) const;

protected:
    float TimeForDifficulty(int) const override;
    void OnFirstActivation() override;
    void BuildBoard() override;
    engine::GameObject* AnswerObject(int pos) override;
    std::vector<const char*> MissingParts() const override;
    void Update() override;
};

}  // namespace game
