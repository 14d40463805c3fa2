#pragma once
// Most frequent number: a panel of 12, 30 or 54 coloured digits of random sizes and five
// answer buttons; the digit that occurs most often is right. A wrong answer costs 10 s
// (15 s above difficulty 1) and disables nothing: the same button can be pressed again.
#include <array>
#include <vector>

#include "game/core/MiniGame.h"
#include "game/games/g03_most_frequent_number/NumberRules.h"

namespace game {

class MostFrequentNumberGame : public MiniGame {
public:
    engine::GameObject* numberPanel = nullptr;  // grid of number cells; child "txt" of each shows its digit
    std::array<engine::GameObject*, NumberRules::kOptions> buttons{};  // each with a "face/txt" label
    std::array<int, 9> digits{1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::array<int, 9> digitCounts = NumberRules::kNormalCounts;
    int cellCount = 30;
    std::vector<int> panelDigits;
    std::vector<int> textSizes;  // the text size drawn for each panel cell

    MostFrequentNumberGame();
    void OnOptionPressed(int pos);
    std::vector<BotMove> AutoplayMoves(bool correct) override;
    // The value button pos shows, read back from its label; -1 when it shows none.
    int ButtonValue(int pos) const;

protected:
    float TimeForDifficulty(int) const override { return NumberRules::kTime; }
    void OnFirstActivation() override;
    void BuildBoard() override;
    engine::GameObject* AnswerObject(int pos) override;
    std::vector<const char*> MissingParts() const override;
    // The digits' panel too: nothing on it is pressed, but it is read beside the chrome.
    std::vector<engine::Rect> BoardParts() override;

private:
    NumberLayout layout_;
};

}  // namespace game
