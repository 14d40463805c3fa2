/*
 * Puts two different numbers on two cards and judges a press by comparing the pressed card's
 * number with the other one. BuildBoard draws the numbers that OnCardPressed and AutoplayMoves
 * later compare, so both depend on it having run. The card and label pointers are filled from
 * outside, and MissingParts reports "cards" while one is null.
 */
#include "game/games/test_bigger_number/BiggerNumberGame.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

BiggerNumberGame::BiggerNumberGame() {
    timeLimit = 10;
    timeLeft = timeLimit;
}

float BiggerNumberGame::TimeForDifficulty(int difficulty) const {
    if (difficulty == 1) return 12;
    if (difficulty == 2) return 10;
    return 8;
}

void BiggerNumberGame::BuildBoard() {
    numbers[0] = engine::Random::Range(1, 100);
    // Draws again on a tie: with 40 and 40 neither card is greater, so both presses would be
    // judged wrong.
    do {
        numbers[1] = engine::Random::Range(1, 100);
    } while (numbers[1] == numbers[0]);
    for (int pos = 0; pos < 2; ++pos) {
        if (labels[pos]) labels[pos]->SetText(std::to_string(numbers[pos]));
        ResetAnswer(cards[pos]);
    }
}

// 1 - pos is the other card, so pos must be 0 or 1.
void BiggerNumberGame::OnCardPressed(int pos) { OnAnswer(pos, numbers[pos] > numbers[1 - pos]); }

engine::GameObject* BiggerNumberGame::AnswerObject(int pos) { return pos == 0 || pos == 1 ? cards[pos] : nullptr; }

std::vector<MiniGame::BotMove> BiggerNumberGame::AutoplayMoves(bool correct) {
    if (stopped) return {};
    for (int pos = 0; pos < 2; ++pos) {
        auto* button = cards[pos] ? cards[pos]->GetComponent<engine::Button>() : nullptr;
        if (!button || !button->interactable()) continue;
        if ((numbers[pos] > numbers[1 - pos]) == correct) return {{cards[pos]}};
    }
    return {};
}

std::vector<const char*> BiggerNumberGame::MissingParts() const {
    std::vector<const char*> missing = MiniGame::MissingParts();
    if (!cards[0] || !cards[1] || !labels[0] || !labels[1]) missing.push_back("cards");
    return missing;
}

}  // namespace game
