/*
 * Shows an arithmetic question and judges the pressed button. CrearOperacion takes the numbers
 * from the question maker, writes them into slots and buttons, and keeps the hidden one in
 * RESULTAT_OP, which OnClickButton and AutoplayMoves compare with a button's value. The marks in
 * arrayIncognita decide which slot is hidden, and AnimacionAcierto follows the same marks to
 * reveal it.
 */
#include "game/games/g05_math/G5_Math.h"

#include "engine/core/Time.h"
#include "engine/fx/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameHelper.h"

namespace game {

G5_Math::G5_Math() {
    TIME_PROGRESS_BAR = 15;
    timeLeft = TIME_PROGRESS_BAR;
    rules.penalty = {10, 10, 10};
    rules.disablesRight = false;
    pacing = {.firstWait = -1, .nextWait = -1, .countFirst = true, .resetWait = 0.5f, .coverWait = 1.0f};
    feedback.wrongVolume = 1.0f;
    feedback.tintOnWrong = false;
}

// Tested from the widest down, so the first limit reached wins: 16:9 (1.78) gives 1.0, 16:10 (1.6)
// gives 0.95 and 4:3 (1.33) gives 0.88.
float G5_Math::ScaleForAspect(float aspect) {
    if (aspect >= 2.2f) return 1.2f;
    if (aspect >= 1.7f) return 1.0f;
    if (aspect >= 1.5f) return 0.95f;
    return 0.88f;
}

const char* G5_Math::SignShown(int tipoOperacio) {
    static constexpr const char* kSigns[4] = {"+", "\u2212", "\u00D7", "\u00F7"};
    return tipoOperacio >= 0 && tipoOperacio < 4 ? kSigns[tipoOperacio] : "?";
}

void G5_Math::AnimacionAcierto(int pos) {
    MiniGame::AnimacionAcierto(pos);
    for (int i = 0; i < 3; ++i) {
        if (arrayIncognita[i] != 1 || !zonaNumerosOp[i]) continue;
        if (engine::GameObject* txt = zonaNumerosOp[i]->Find("txt")) txt->SetActive(true);
        if (engine::GameObject* incognita = zonaNumerosOp[i]->Find("incognita")) incognita->SetActive(false);
    }
}

void G5_Math::OnFirstActivation() {
    if (screenScale && cm) screenScale->transform()->SetLocalScale(ScaleForAspect(cm->aspect()));
}

// The board step of every question: a new equation, one number hidden, four options.
void G5_Math::CrearOperacion() {
    // Read again for each question, so a changed difficulty takes effect with the next one.
    TIME_PROGRESS_BAR = MathQuestionMaker::TimeFor(GameHelper::DIFICULTAD);
    timeLeft = TIME_PROGRESS_BAR;

    MathQuestion q = maker.CrearOperacion(GameHelper::DIFICULTAD);
    tipoOperacio = q.tipoOperacio;
    arrayOpNumeros = {q.a, q.b, q.c};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* slot = zonaNumerosOp[i];
        if (!slot) continue;
        engine::GameObject* txt = slot->Find("txt");
        engine::GameObject* incognita = slot->Find("incognita");
        // The number is written even into a hidden slot, so AnimacionAcierto only has to switch
        // the text on.
        if (txt) txt->GetComponent<engine::Text>()->SetText(std::to_string(arrayOpNumeros[i]));
        bool hidden = arrayIncognita[i] == 1;
        if (txt) txt->SetActive(!hidden);
        if (incognita) incognita->SetActive(hidden);
        // The maker builds its options around q.c, so the mark has to be in the third place for a
        // button to match. For 7 + 5 the third slot shows the question mark and RESULTAT_OP is 12.
        if (hidden) RESULTAT_OP = arrayOpNumeros[i];
    }
    if (txtOperacio) txtOperacio->SetText(SignShown(tipoOperacio));
    arrayNumBtns = q.arrayNumBtns;
    for (int k = 0; k < arrayBtnOptions->childCount(); ++k) {
        engine::GameObject* option = arrayBtnOptions->GetChild(k);
        option->SetActive(true);
        if (engine::GameObject* txt = option->Find("face/txt")) {
            // There are just four values; a further child would otherwise read past the end of
            // arrayNumBtns.
            if (k < 4) txt->GetComponent<engine::Text>()->SetText(std::to_string(arrayNumBtns[k]));
            txt->SetActive(true);
        }
        ResetAnswer(option);
    }
}

// numBtn is the button's place, not its number: with values {9, 12, 15, 7} and a result of 12,
// place 1 is right.
void G5_Math::OnClickButton(int numBtn) {
    if (numBtn < 0 || numBtn >= 4) return;
    OnAnswer(numBtn, arrayNumBtns[numBtn] == RESULTAT_OP);
}

// A button's number is its child index, so the cards must keep the order in which they were
// created.
engine::GameObject* G5_Math::AnswerObject(int pos) {
    return arrayBtnOptions ? arrayBtnOptions->GetChild(pos) : nullptr;
}

std::vector<const char*> G5_Math::MissingParts() const {
    std::vector<const char*> missing = MiniGame::MissingParts();
    if (!arrayBtnOptions) missing.push_back("arrayBtnOptions");
    if (!zonaNumerosOp[0] || !zonaNumerosOp[1] || !zonaNumerosOp[2]) missing.push_back("zonaNumerosOp");
    return missing;
}

std::vector<MiniGame::BotMove> G5_Math::AutoplayMoves(bool correct) {
    if (STOP_GAME || !arrayBtnOptions) return {};
    for (int k = 0; k < 4 && k < arrayBtnOptions->childCount(); ++k) {
        engine::GameObject* option = arrayBtnOptions->GetChild(k);
        auto* button = option->GetComponent<engine::Button>();
        // A wrong answer disables its button, so a repeated wrong move goes on to the next one
        // still enabled.
        if (!button || !button->interactable()) continue;
        if ((arrayNumBtns[k] == RESULTAT_OP) == correct) return {{option}};
    }
    return {};
}

}  // namespace game
