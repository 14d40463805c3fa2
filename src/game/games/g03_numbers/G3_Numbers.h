#pragma once
// Most frequent number: a panel of 12, 30 or 54 coloured digits of random sizes and five
// answer buttons; the digit that occurs most often is right. A wrong answer costs 10 s
// (15 s above difficulty 1) and disables nothing: the same button can be pressed again.
#include <array>
#include <vector>

#include "game/core/MiniGame.h"
#include "game/games/g03_numbers/NumberRules.h"

namespace game {

class G3_Numbers : public MiniGame {
public:
    engine::GameObject* panelNumeros = nullptr;  // grid of number cells; child "txt" of each shows its digit
    std::array<engine::GameObject*, NumberRules::kOptions> buttons{};  // each with a "face/txt" label
    std::array<engine::Color, 9> colors_list = NumberRules::Colours();
    std::array<int, 9> array_numeros{1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::array<int, 9> array_rep_numeros = NumberRules::array_rep_numeros_normal;
    int TOTAL_NUM = 30;
    std::vector<int> array_numeros_panel;
    std::vector<int> textSizes;  // the text size drawn for each panel cell

    G3_Numbers();
    void onClickOpcio(int pos);
    std::vector<BotMove> AutoplayMoves(bool correct) override;
    // The value button pos shows, read back from its label; -1 when it shows none.
    int ButtonValue(int pos) const;

protected:
    float TimeForDifficulty(int) const override { return NumberRules::kTime; }
    void OnFirstActivation() override;
    void BuildBoard() override;
    engine::GameObject* AnswerObject(int pos) override;
    std::vector<const char*> MissingParts() const override;

private:
    NumberLayout layout_;
};

}  // namespace game
