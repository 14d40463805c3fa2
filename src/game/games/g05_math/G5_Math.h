#pragma once
// Mental arithmetic: an equation with one number hidden and four answer buttons. It keeps
// the shared countdown, points and answer path, but builds each question at once (no
// pause before it), waits 0.5 s and then 1 s under the cover between questions, takes
// 10 s for a wrong answer and disables only a wrong button.
#include <array>

#include "game/core/MiniGame.h"
#include "game/games/g05_math/MathQuestion.h"

namespace engine {
class Camera;
class Text;
class Transform;
}  // namespace engine

namespace game {

class G5_Math : public MiniGame {
public:
    engine::GameObject* screenScale = nullptr;
    std::array<engine::GameObject*, 3> zonaNumerosOp{};
    engine::Text* txtOperacio = nullptr;
    engine::GameObject* arrayBtnOptions = nullptr;
    engine::Camera* cm = nullptr;

    std::array<int, 3> arrayIncognita{0, 0, 1};
    std::array<int, 3> arrayOpNumeros{};
    int tipoOperacio = 0;
    int RESULTAT_OP = 0;
    std::array<int, 4> arrayNumBtns{};
    MathQuestionMaker maker;

    G5_Math();
    void CrearOperacion();
    void OnClickButton(int numBtn);
    std::vector<BotMove> AutoplayMoves(bool correct) override;

    // The scale of the playing area for a screen of this width over height.
    static float ScaleForAspect(float aspect);
    // The sign shown for an operation code: the typographic minus, times and division
    // signs for the plain "-", "x" and ":" of arrayTxtOperacions.
    static const char* SignShown(int tipoOperacio);

protected:
    float TimeForDifficulty(int dificultad) const override { return MathQuestionMaker::TimeFor(dificultad); }
    void BuildBoard() override { CrearOperacion(); }
    engine::GameObject* AnswerObject(int pos) override;
    void OnFirstActivation() override;
    // The right answer also shows the hidden number in its slot.
    void AnimacionAcierto(int pos) override;
    std::vector<const char*> MissingParts() const override;
};

}  // namespace game
