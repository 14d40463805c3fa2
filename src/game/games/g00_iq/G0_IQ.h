#pragma once
// Picture sequences: a puzzle on the question card, six answer cards below; the card that
// completes the puzzle scores. It follows the shared contract exactly.
#include <array>
#include <string>
#include <vector>

#include "game/core/MiniGame.h"

namespace game {

class G0_IQ : public MiniGame {
public:
    engine::GameObject* board = nullptr;      // six answer cards, children 0..5
    engine::GameObject* cartaBase = nullptr;  // the question card; its child 0 shows the puzzle
    // The question pictures by resource name; each names the folder of its six answers.
    std::vector<std::string> texturasCartas;
    std::array<int, 6> RANDOM_POSITIONS{1, 2, 3, 4, 5, 6};
    int LEVEL = 0;

    G0_IQ();
    void OnClickCarta(int numCarta);
    std::vector<BotMove> AutoplayMoves(bool correct) override;

protected:
    float TimeForDifficulty(int dificultad) const override { return dificultad == 1 ? 60.0f : 40.0f; }
    // Keeps the puzzles of the difficulty (all of them when none of the names is known).
    void OnFirstActivation() override;
    void ShuffleContent() override;
    void BuildBoard() override;
    void AdvanceContent() override { LEVEL += 1; }
    engine::GameObject* AnswerObject(int pos) override;
    std::vector<const char*> MissingParts() const override;
};

}  // namespace game
