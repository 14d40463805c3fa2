#pragma once
// The questions of the arithmetic game, apart from any widget: an operation drawn from
// the difficulty's list, operands in its ranges, and four distinct answer values.
#include <array>

namespace game {

struct MathQuestion {
    int a = 0, b = 0, c = 0;  // first operand, second operand, result
    int operation = 0;      // 0 addition, 1 subtraction, 2 multiplication, 3 division
    std::array<int, 4> optionValues{};
};

class MathQuestionMaker {
public:
    std::array<int, 4> operations{0, 1, 2, 3};
    std::array<int, 12> wrongAnswerOffsets{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 15};

    // Seconds per question: 25 at difficulty 1, 15 otherwise.
    static float TimeFor(int difficulty) { return difficulty == 1 ? 25.0f : 15.0f; }
    // Draws the next question with the engine's global generator.
    MathQuestion BuildQuestion(int difficulty);
};

}  // namespace game
