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
}

float G5_Math::ScaleForAspect(float aspect) {
    if (aspect >= 2.2f) return 1.2f;
    if (aspect >= 1.7f) return 1.0f;
    if (aspect >= 1.5f) return 0.95f;
    return 0.88f;
}

void G5_Math::BeginFirstRepetition() {
    if (screenScale && cm) screenScale->transform()->SetLocalScale(ScaleForAspect(cm->aspect()));
    CrearOperacion();
}

void G5_Math::CrearOperacion() {
    ACTUAL_REPETITION += 1;
    if (progress_bar) progress_bar->SetFillAmount(1);
    STOP_GAME = true;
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
        if (txt) txt->GetComponent<engine::Text>()->SetText(std::to_string(arrayOpNumeros[i]));
        bool hidden = arrayIncognita[i] == 1;
        if (txt) txt->SetActive(!hidden);
        if (incognita) incognita->SetActive(hidden);
        if (hidden) RESULTAT_OP = arrayOpNumeros[i];
    }
    if (txtOperacio) txtOperacio->SetText(MathQuestionMaker::arrayTxtOperacions[tipoOperacio]);
    arrayNumBtns = q.arrayNumBtns;
    for (int k = 0; k < arrayBtnOptions->childCount(); ++k) {
        engine::GameObject* option = arrayBtnOptions->GetChild(k);
        option->SetActive(true);
        if (engine::GameObject* txt = option->Find("txt")) {
            if (k < 4) txt->GetComponent<engine::Text>()->SetText(std::to_string(arrayNumBtns[k]));
            txt->SetActive(true);
        }
        if (auto* button = option->GetComponent<engine::Button>()) button->SetInteractable(true);
        if (auto* image = option->GetComponent<engine::Image>()) image->SetColor(engine::Color::White());
        for (const char* mark : {"markOk", "markWrong"}) {
            if (engine::GameObject* sign = option->Find(mark)) sign->SetActive(false);
        }
    }
    STOP_GAME = false;
    if (loadingLayer) loadingLayer->SetActive(false);
}

void G5_Math::OnClickButton(int numBtn) {
    if (STOP_GAME || numBtn < 0 || numBtn >= 4) return;
    STOP_GAME = true;
    if (arrayNumBtns[numBtn] == RESULTAT_OP) {
        AddPoints();
        AnimacionAcierto(numBtn);
        StartCoroutine(ResetLevel());
    } else {
        timeLeft -= 10;
        if (auto* button = arrayBtnOptions->GetChild(numBtn)->GetComponent<engine::Button>()) button->SetInteractable(false);
        AnimacionFallo(numBtn);
        STOP_GAME = false;
        if (GameHelper::SURVIVOR) FinishSurvivor();
    }
}

engine::Sequence G5_Math::ResetLevel() {
    co_await engine::Wait(0.5f);
    if (loadingLayer) loadingLayer->SetActive(true);
    co_await engine::Wait(1.0f);
    if (ACTUAL_REPETITION < TOTAL_REPETITIONS) CrearOperacion();
    else FinishGame();
}

engine::GameObject* G5_Math::AnswerObject(int pos) {
    return arrayBtnOptions ? arrayBtnOptions->GetChild(pos) : nullptr;
}

namespace {
// The animator of an answer button: on the button, else its nearest ancestor with one.
engine::Animator* AnimatorOf(engine::GameObject* button) { return button ? button->GetComponentInParent<engine::Animator>() : nullptr; }
}  // namespace

void G5_Math::AnimacionAcierto(int num) {
    PlayOnce(soundAcierto);
    engine::GameObject* option = AnswerObject(num);
    if (auto* animator = AnimatorOf(option)) {
        animator->Rebind();
        animator->Play("AciertoCarta");
        if (auto* image = animator->GetComponent<engine::Image>()) image->SetColor(GameHelper::colorAcierto);
    }
    if (engine::GameObject* sign = option ? option->Find("markOk") : nullptr) sign->SetActive(true);
}

void G5_Math::AnimacionFallo(int num) {
    PlayOnce(soundFallo);
    engine::GameObject* option = AnswerObject(num);
    if (auto* animator = AnimatorOf(option)) {
        animator->Rebind();
        animator->Play("FalloCarta");
    }
    if (engine::GameObject* sign = option ? option->Find("markWrong") : nullptr) sign->SetActive(true);
}

std::vector<engine::GameObject*> G5_Math::AutoplayTaps(bool correct) {
    if (STOP_GAME || !arrayBtnOptions) return {};
    for (int k = 0; k < 4 && k < arrayBtnOptions->childCount(); ++k) {
        engine::GameObject* option = arrayBtnOptions->GetChild(k);
        auto* button = option->GetComponent<engine::Button>();
        if (!button || !button->interactable()) continue;
        if ((arrayNumBtns[k] == RESULTAT_OP) == correct) return {option};
    }
    return {};
}

}  // namespace game
