#include "game/core/MiniGame.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/fx/Animator.h"
#include "engine/ui/Image.h"
#include "game/core/GameHelper.h"
#include "game/modes/PracticeGame.h"
#include "game/modes/SurvivalGame.h"
#include "game/modes/TestGame.h"

namespace game {

void MiniGame::Start() {
    audioSrc = GetComponent<engine::AudioSource>();
    TIME_PROGRESS_BAR = TimeForDifficulty(GameHelper::DIFICULTAD);
    if (GameHelper::PRACTICE) {
        TOTAL_REPETITIONS = 6;
        GameHelper::PRACTICE_NUM_GAMES = 6;
    }
    ShuffleContent();
    BeginFirstRepetition();
}

void MiniGame::BeginFirstRepetition() { StartCoroutine(init(0)); }

void MiniGame::Update() {
    if (STOP_GAME) return;
    timeLeft -= engine::Time::deltaTime;
    if (progress_bar) progress_bar->SetFillAmount(timeLeft / TIME_PROGRESS_BAR);
    if (timeLeft < 0) OnTimeOut();
}

void MiniGame::OnTimeOut() {
    if (loadingLayer) loadingLayer->SetActive(true);
    STOP_GAME = true;
    timeLeft = TIME_PROGRESS_BAR;
    PlayOnce(soundNoComplete);
    if (GameHelper::SURVIVOR) FinishSurvivor();
    else StartCoroutine(ResetLevel());
}

engine::Sequence MiniGame::init(float timeToWait) {
    ACTUAL_REPETITION += 1;
    co_await engine::Wait(timeToWait);
    if (progress_bar) progress_bar->SetFillAmount(1);
    timeLeft = TIME_PROGRESS_BAR;
    BuildBoard();
    STOP_GAME = false;
    if (loadingLayer) loadingLayer->SetActive(false);
    AdvanceContent();
}

engine::Sequence MiniGame::ResetLevel() {
    co_await engine::Wait(0.25f);
    if (loadingLayer) loadingLayer->SetActive(true);
    if (ACTUAL_REPETITION < TOTAL_REPETITIONS) StartCoroutine(init(1.0f));
    else FinishGame();
}

void MiniGame::AddPoints() {
    float points = (progress_bar ? progress_bar->fillAmount() : 0.0f) + 0.5f;
    if (GameHelper::SURVIVOR) SurvivalGame::AddPointsToScore(points);
    else TestGame::AddPointsToScore(points);
    if (GameHelper::PRACTICE) {
        int slot = ACTUAL_REPETITION - 1;
        // The marks table has ten slots; a repetition beyond them is not marked.
        if (slot >= 0 && slot < static_cast<int>(GameHelper::PRACTICE_GAMES_RESULT.size())) {
            GameHelper::PRACTICE_GAMES_RESULT[slot] = 1;
        }
    }
}

void MiniGame::PlayOnce(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    if (audioSrc && clip) audioSrc->PlayOneShot(clip, volume);
}

namespace {
void Feedback(engine::GameObject* answer, const char* state, const engine::Color& colour, std::string_view mark) {
    if (!answer) return;
    if (auto* animator = answer->GetComponent<engine::Animator>()) {
        animator->Rebind();
        animator->Play(state);
    }
    if (auto* frame = answer->GetComponent<engine::RawImage>()) frame->SetColor(colour);
    // Colour is never the only sign: a check or a cross shows too.
    if (engine::GameObject* sign = answer->Find(mark)) sign->SetActive(true);
}
}  // namespace

void MiniGame::ResetAnswer(engine::GameObject* answer) {
    if (!answer) return;
    if (auto* frame = answer->GetComponent<engine::RawImage>()) frame->SetColor(engine::Color::White());
    for (const char* mark : {"markOk", "markWrong"}) {
        if (engine::GameObject* sign = answer->Find(mark)) sign->SetActive(false);
    }
}

void MiniGame::AnimacionAcierto(int pos) {
    PlayOnce(soundAcierto, 1.0f);
    Feedback(AnswerObject(pos), "AciertoCarta", GameHelper::colorAcierto, "markOk");
}

void MiniGame::AnimacionFallo(int pos) {
    PlayOnce(soundFallo, 0.5f);
    Feedback(AnswerObject(pos), "FalloCarta", GameHelper::colorFallo, "markWrong");
}

void MiniGame::FinishGame() {
    // SURVIVOR is tested first, so it wins if both flags were set.
    if (GameHelper::SURVIVOR) {
        if (auto* mode = engine::FindObjectOfType<SurvivalGame>()) mode->NextGame();
    } else if (GameHelper::PRACTICE) {
        if (auto* mode = engine::FindObjectOfType<PracticeGame>()) mode->FinishGame();
    } else {
        if (auto* mode = engine::FindObjectOfType<TestGame>()) mode->NextGame();
    }
}

void MiniGame::FinishSurvivor() {
    PlayOnce(soundNoComplete);
    STOP_GAME = true;
    if (auto* mode = engine::FindObjectOfType<SurvivalGame>()) mode->FinishGame();
}

}  // namespace game
