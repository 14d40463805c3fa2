/*
 * Shows arithmetic questions and judges the answers. BuildQuestion takes a question from the
 * maker, writes it into the slots and buttons, and keeps the option values and the hidden number.
 * OnOptionPressed and AutoplayMoves later compare against those stored values, not against the
 * text on screen. PlayRightAnswer uncovers the result that BuildQuestion had already written.
 */
#include "game/games/g05_mental_arithmetic/MentalArithmeticGame.h"

#include "engine/core/Time.h"
#include "engine/fx/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameHelper.h"

namespace game {

MentalArithmeticGame::MentalArithmeticGame() {
    timeLimit = 15;
    timeLeft = timeLimit;
    rules.penalty = {10, 10, 10};
    rules.disablesRight = false;
    pacing = {.firstWait = -1, .nextWait = -1, .countFirst = true, .resetWait = 0.5f, .coverWait = 1.0f};
    feedback.wrongVolume = 1.0f;
}

// The first limit reached from the top wins, so the tests must stay in descending order: 16:9
// (1.78) gives 1.0, 4:3 (1.33) gives 0.88.
float MentalArithmeticGame::ScaleForAspect(float aspect) {
    if (aspect >= 2.2f) return 1.2f;
    if (aspect >= 1.7f) return 1.0f;
    if (aspect >= 1.5f) return 0.95f;
    return 0.88f;
}

const char* MentalArithmeticGame::SignShown(int operation) {
    static constexpr const char* kSigns[4] = {"+", "\u2212", "\u00D7", "\u00F7"};
    // A code outside the table shows a question mark instead of reading past its end.
    return operation >= 0 && operation < 4 ? kSigns[operation] : "?";
}

void MentalArithmeticGame::PlayRightAnswer(int pos) {
    MiniGame::PlayRightAnswer(pos);
    // Swaps the question mark for the number; the next BuildQuestion swaps them back.
    if (engine::GameObject* slot = numberSlots[kHiddenSlot]) {
        if (engine::GameObject* txt = slot->Find("txt")) txt->SetActive(true);
        if (engine::GameObject* questionMark = slot->Find("incognita")) questionMark->SetActive(false);
    }
}

void MentalArithmeticGame::OnFirstActivation() {
    if (playArea && camera) playArea->transform()->SetLocalScale(ScaleForAspect(camera->aspect()));
}

// The board step of every question: a new equation, one number hidden, four options.
void MentalArithmeticGame::BuildQuestion() {
    // Read again for each question, so a change of difficulty also changes the time from the next
    // question on.
    timeLimit = MathQuestionMaker::TimeFor(GameHelper::difficulty);
    timeLeft = timeLimit;

    MathQuestion q = maker.BuildQuestion(GameHelper::difficulty);
    operation = q.operation;
    equationNumbers = {q.a, q.b, q.c};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* slot = numberSlots[i];
        if (!slot) continue;
        engine::GameObject* txt = slot->Find("txt");
        engine::GameObject* questionMark = slot->Find("incognita");
        // The hidden slot gets its text too, and is merely switched off. For 7 + 5 the third slot
        // holds 12 while the question mark shows, so the reveal needs no new text.
        if (txt) txt->GetComponent<engine::Text>()->SetText(std::to_string(equationNumbers[i]));
        const bool hidden = i == kHiddenSlot;
        if (txt) txt->SetActive(!hidden);
        if (questionMark) questionMark->SetActive(hidden);
        if (hidden) hiddenNumber = equationNumbers[i];
    }
    if (operationSign) operationSign->SetText(SignShown(operation));
    optionValues = q.optionValues;
    for (int k = 0; k < optionButtons->childCount(); ++k) {
        engine::GameObject* option = optionButtons->GetChild(k);
        option->SetActive(true);
        if (engine::GameObject* txt = option->Find("face/txt")) {
            // There are four values, so a further child would keep its own text.
            if (k < 4) txt->GetComponent<engine::Text>()->SetText(std::to_string(optionValues[k]));
            txt->SetActive(true);
        }
        ResetAnswer(option);
    }
}

void MentalArithmeticGame::OnOptionPressed(int optionIndex) {
    if (optionIndex < 0 || optionIndex >= 4) return;
    // The maker's offsets are distinct and above zero, so the four values differ and just one
    // button is right.
    OnAnswer(optionIndex, optionValues[optionIndex] == hiddenNumber);
}

engine::GameObject* MentalArithmeticGame::AnswerObject(int pos) {
    return optionButtons ? optionButtons->GetChild(pos) : nullptr;
}

std::vector<const char*> MentalArithmeticGame::MissingParts() const {
    std::vector<const char*> missing = MiniGame::MissingParts();
    if (!optionButtons) missing.push_back("optionButtons");
    if (!numberSlots[0] || !numberSlots[1] || !numberSlots[2]) missing.push_back("numberSlots");
    return missing;
}

std::vector<MiniGame::BotMove> MentalArithmeticGame::AutoplayMoves(bool correct) {
    if (stopped || !optionButtons) return {};
    for (int k = 0; k < 4 && k < optionButtons->childCount(); ++k) {
        engine::GameObject* option = optionButtons->GetChild(k);
        auto* button = option->GetComponent<engine::Button>();
        // Wrong buttons get disabled once pressed, so a run of wrong moves goes on to the next
        // wrong option, and the list is empty when none is left.
        if (!button || !button->interactable()) continue;
        if ((optionValues[k] == hiddenNumber) == correct) return {{option}};
    }
    return {};
}

}  // namespace game
