#pragma once
// Mental arithmetic: an equation with its result hidden and four answer buttons. It keeps
// the shared countdown and points, but builds each question itself without a pause,
// takes 10 s for a wrong answer and leaves the question open outside survival.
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
    std::vector<engine::GameObject*> AutoplayTaps(bool correct) override;

    // The scale of the playing area for a screen of this width over height.
    static float ScaleForAspect(float aspect);

protected:
    float TimeForDifficulty(int dificultad) const override { return MathQuestionMaker::TimeFor(dificultad); }
    void BuildBoard() override {}
    engine::GameObject* AnswerObject(int pos) override;
    void BeginFirstRepetition() override;
    engine::Sequence ResetLevel() override;
    void AnimacionAcierto(int pos) override;
    void AnimacionFallo(int pos) override;
};

}  // namespace game
