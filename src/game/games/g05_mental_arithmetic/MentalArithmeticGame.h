#pragma once
// Mental arithmetic: an equation with one number hidden and four answer buttons. It keeps
// the shared countdown, points and answer path, but builds each question at once (no
// pause before it), waits 0.5 s and then 1 s under the cover between questions, takes
// 10 s for a wrong answer and disables only a wrong button.
#include <array>

#include "game/core/MiniGame.h"
#include "game/games/g05_mental_arithmetic/MathQuestion.h"

namespace engine {
class Camera;
class Text;
class Transform;
}  // namespace engine

namespace game {

class MentalArithmeticGame : public MiniGame {
public:
    engine::GameObject* playArea = nullptr;
    std::array<engine::GameObject*, 3> numberSlots{};
    engine::Text* operationSign = nullptr;
    engine::GameObject* optionButtons = nullptr;
    engine::Camera* camera = nullptr;

    // The slot whose number is asked for: always the result.
    static constexpr int kHiddenSlot = 2;
    std::array<int, 3> equationNumbers{};
    int operation = 0;
    int hiddenNumber = 0;
    std::array<int, 4> optionValues{};
    MathQuestionMaker maker;

    MentalArithmeticGame();
    void BuildQuestion();
    void OnOptionPressed(int optionIndex);
    std::vector<BotMove> AutoplayMoves(bool correct) override;

    // The scale of the playing area for a screen of this width over height.
    static float ScaleForAspect(float aspect);
    // The sign shown for an operation code (0 +, 1 -, 2 x, 3 :), with the typographic
    // minus, times and division signs.
    static const char* SignShown(int operation);

protected:
    float TimeForDifficulty(int difficulty) const override { return MathQuestionMaker::TimeFor(difficulty); }
    void BuildBoard() override { BuildQuestion(); }
    engine::GameObject* AnswerObject(int pos) override;
    void OnFirstActivation() override;
    // The right answer also shows the hidden number in its slot.
    void PlayRightAnswer(int pos) override;
    std::vector<const char*> MissingParts() const override;
};

}  // namespace game
