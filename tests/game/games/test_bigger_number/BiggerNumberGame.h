#pragma once
// Bigger number: two cards with a number each; the bigger one is the answer. It keeps the
// base's countdown, points, answer path and pacing as they are.
#include <array>

#include "game/core/MiniGame.h"

namespace engine {
class Text;
}

namespace game {

class BiggerNumberGame : public MiniGame {
public:
    std::array<engine::GameObject*, 2> cards{};
    std::array<engine::Text*, 2> labels{};
    std::array<int, 2> numbers{};

    BiggerNumberGame();
    void OnCardPressed(int pos);
    std::vector<BotMove> AutoplayMoves(bool correct) override;
    std::vector<const char*> MissingParts() const override;

protected:
    float TimeForDifficulty(int difficulty) const override;
    void BuildBoard() override;
    engine::GameObject* AnswerObject(int pos) override;
};

}  // namespace game
