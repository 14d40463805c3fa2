/*
 * Runs a round of the most-frequent-digit game: sizes the panel once, then fills it and the answer
 * buttons for each board. One array order carries the answer: after a shuffle, the digit in first
 * place receives the largest count, and it stays the right answer until the next board. Presses
 * and automatic play both read the value back from the button's label and compare it with that
 * digit. The panel and the options are shuffled as separate arrays, so neither shuffle disturbs
 * the answer.
 */
#include "game/games/g03_most_frequent_number/MostFrequentNumberGame.h"

#include <charconv>
#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameHelper.h"
#include "game/games/g03_most_frequent_number/DigitGlyphs.h"

namespace game {
namespace {
// The ink of a digit at its largest stays inside its cell.
constexpr float kInkShareOfCell = 0.86f;
// The panel's columns by difficulty: 4 x 3, 6 x 5 and 9 x 6 cells.
int ColumnsFor(int total) { return total <= 12 ? 4 : total <= 30 ? 6 : 9; }
}  // namespace

MostFrequentNumberGame::MostFrequentNumberGame() {
    timeLimit = NumberRules::kTime;
    timeLeft = timeLimit;
    // Gives 10, 15 and 15 seconds for difficulties 1, 2 and 3.
    rules.penalty = {NumberRules::PenaltyFor(1), NumberRules::PenaltyFor(2), NumberRules::PenaltyFor(3)};
    rules.disablesRight = false;
    rules.disablesWrong = false;
    pacing.countFirst = false;
    // The wrong answer's shake plays from where the button is, without a rebind first.
    feedback.rebindOnWrong = false;
}

// Takes the difficulty's layout and shapes the grid to it. BuildBoard relies on the counts, the
// cell count and the vector sizes set here.
void MostFrequentNumberGame::OnFirstActivation() {
    layout_ = NumberRules::ForDifficulty(GameHelper::difficulty);
    digitCounts = *layout_.counts;
    cellCount = layout_.total;
    panelDigits.assign(cellCount, 0);
    textSizes.assign(cellCount, 0);
    if (auto* grid = numberPanel ? numberPanel->GetComponent<engine::GridLayoutGroup>() : nullptr) {
        // The hardest layout has no cell size, so the grid keeps the one it was built with.
        if (layout_.cell) grid->cellSize = {*layout_.cell, *layout_.cell};
        grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = ColumnsFor(cellCount);
    }
}

void MostFrequentNumberGame::BuildBoard() {
    // The counts stay in descending order while the digits move. If the shuffle puts 7 first and 3
    // second, the normal counts give seven 7s and five 3s.
    GameHelper::Shuffle(digits);
    panelDigits = NumberRules::FillPanel(digits, digitCounts);
    // FillPanel returns runs of equal digits; this spreads them over the panel.
    GameHelper::Shuffle(panelDigits);

    if (numberPanel) {
        auto* grid = numberPanel->GetComponent<engine::GridLayoutGroup>();
        const float cell = grid ? grid->cellSize.y : 80;
        // Cells past this number are not touched and keep the inactive state they were created
        // with.
        const int cells = std::min<int>(cellCount, numberPanel->childCount());
        for (int p = 0; p < cells; ++p) {
            engine::GameObject* child = numberPanel->GetChild(p);
            child->SetActive(true);
            const int digit = panelDigits[p];
            // Keeps the size as drawn, before the cap below. With size 79 in an 80 cell and a
            // ratio of 0.714, the ink is 56.4 high, under the cap of 68.8, and rounds to 56.
            textSizes[p] = NumberRules::DrawTextSize(layout_);
            // Best fit: the drawn size, or smaller when the cell is too small for it.
            const int height = static_cast<int>(std::lround(std::min(DigitGlyphs::HeightFor(textSizes[p]), cell * kInkShareOfCell)));
            engine::GameObject* txt = child->Find("txt");
            if (auto* image = txt ? txt->GetComponent<engine::Image>() : nullptr) {
                image->SetSprite(DigitGlyphs::Picture(digit, height));
                image->SetColor(NumberRules::Colours()[digit - 1]);
                // The width is rounded up so that, with the aspect preserved, the height decides
                // how large the digit appears.
                txt->transform()->SetSize({std::ceil(height * DigitGlyphs::Aspect(digit)), static_cast<float>(height)});
            }
        }
    }

    // The options are a copy of the first five digits, so the right one is among them and
    // shuffling them leaves digits[0] in place.
    std::array<int, NumberRules::kOptions> options = NumberRules::Options(digits);
    GameHelper::Shuffle(options);
    for (int k = 0; k < NumberRules::kOptions; ++k) {
        engine::GameObject* button = buttons[k];
        if (!button) continue;
        if (engine::GameObject* txt = button->Find("face/txt")) {
            auto* label = txt->GetComponent<engine::Text>();
            label->SetText(std::to_string(options[k]));
            // Same colour as that digit has on the panel; digits start at 1, the table at 0.
            label->SetColor(NumberRules::Colours()[options[k] - 1]);
        }
        ResetAnswer(button);
    }
}

int MostFrequentNumberGame::ButtonValue(int pos) const {
    if (pos < 0 || pos >= NumberRules::kOptions || !buttons[pos]) return -1;
    engine::GameObject* txt = buttons[pos]->Find("face/txt");
    auto* label = txt ? txt->GetComponent<engine::Text>() : nullptr;
    if (!label) return -1;
    const std::string& text = label->text();
    int value = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole label must be a number: "7" gives 7, while an empty text or "7x" gives -1.
    return ec == std::errc() && end == text.data() + text.size() ? value : -1;
}

void MostFrequentNumberGame::OnOptionPressed(int pos) {
    if (pos < 0 || pos >= NumberRules::kOptions) return;
    // Compares values, not positions, since the options were shuffled. A label that cannot be read
    // gives -1, which matches no digit.
    OnAnswer(pos, ButtonValue(pos) == digits[0]);
}

engine::GameObject* MostFrequentNumberGame::AnswerObject(int pos) {
    return pos >= 0 && pos < NumberRules::kOptions ? buttons[pos] : nullptr;
}

std::vector<const char*> MostFrequentNumberGame::MissingParts() const {
    std::vector<const char*> missing = MiniGame::MissingParts();
    // The full 54 cells are required at every difficulty, though the easier ones show 12 or 30.
    if (!numberPanel || numberPanel->childCount() < 54) missing.push_back("numberPanel (54 cells)");
    for (engine::GameObject* button : buttons) {
        if (!button || !button->Find("face/txt")) {
            missing.push_back("buttons (five, each with a label)");
            // One entry covers all the buttons, so the first bad one ends the search.
            break;
        }
    }
    if (!touchSound) missing.push_back("touchSound");
    return missing;
}

// Offers the first button whose rightness equals the one asked for, or no move when the game is
// stopped or no button fits.
std::vector<MiniGame::BotMove> MostFrequentNumberGame::AutoplayMoves(bool correct) {
    if (stopped) return {};
    for (int k = 0; k < NumberRules::kOptions; ++k) {
        if (buttons[k] && (ButtonValue(k) == digits[0]) == correct) return {{buttons[k]}};
    }
    return {};
}

std::vector<engine::Rect> MostFrequentNumberGame::BoardParts() {
    std::vector<engine::Rect> parts = MiniGame::BoardParts();
    // Uses the panel's parent, which in the template is the backing box, so the area includes the
    // margin around the cells.
    if (numberPanel && numberPanel->parent()) parts.push_back(numberPanel->parent()->transform()->WorldRect());
    return parts;
}

}  // namespace game
