/*
 * Runs a mini-game as a loop of timed repetitions. Start prepares the game and launches init,
 * which builds a board and opens play by clearing STOP_GAME; Update then drains the clock until
 * OnAnswer solves the board or OnTimeOut ends it. Both normally lead to ResetLevel, which starts
 * init again or calls FinishGame, while survival can end early through FinishSurvivor. STOP_GAME
 * is the shared gate: while it is set, the clock stands still and answers are ignored.
 */
#include "game/core/MiniGame.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/fx/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyboardFocus.h"
#include "game/core/GameHelper.h"
#include "game/core/GameHost.h"
#include "game/core/RunTally.h"

namespace game {

void MiniGame::Start() {
    audioSrc = GetComponent<engine::AudioSource>();
    // Missing parts are only logged, and only once; play goes on because the code using them
    // checks for null.
    if (!wiringChecked_) {
        wiringChecked_ = true;
        std::vector<const char*> missing = MissingParts();
        if (!missing.empty()) {
            std::string names;
            for (const char* part : missing) names += (names.empty() ? "" : ", ") + std::string(part);
            engine::Log::Error("MiniGame " + gameObject()->name() + ": its template lacks " + names);
        }
    }
    // Must be set before the first repetition: init copies it into timeLeft and Update divides by
    // it.
    TIME_PROGRESS_BAR = TimeForDifficulty(GameHelper::DIFICULTAD);
    if (GameHelper::PRACTICE) {
        // Set ahead of the first repetition because ResetLevel compares against it.
        // PRACTICE_NUM_GAMES is process-wide, so the 6 outlasts this game.
        TOTAL_REPETITIONS = 6;
        GameHelper::PRACTICE_NUM_GAMES = 6;
    }
    OnFirstActivation();
    ShuffleContent();
    StartRepetition(pacing.firstWait);
}

std::vector<const char*> MiniGame::MissingParts() const {
    std::vector<const char*> missing;
    if (!progress_bar) missing.push_back("progress_bar");
    if (!loadingLayer) missing.push_back("loadingLayer");
    if (!soundAcierto) missing.push_back("soundAcierto");
    if (!soundFallo) missing.push_back("soundFallo");
    if (!soundNoComplete) missing.push_back("soundNoComplete");
    if (!GetComponent<engine::AudioSource>()) missing.push_back("audio source");
    return missing;
}

void MiniGame::StartRepetition(float wait) { StartCoroutine(init(wait)); }

void MiniGame::Update() {
    if (STOP_GAME) return;
    timeLeft -= engine::Time::deltaTime;
    // This fill is more than display: AddPoints reads it back as the time part of the score.
    if (progress_bar) progress_bar->SetFillAmount(timeLeft / TIME_PROGRESS_BAR);
    if (timeLeft < 0) OnTimeOut();
}

void MiniGame::OnTimeOut() {
    if (loadingLayer) loadingLayer->SetActive(true);
    // Closes the gate before anything else can run, so the next Update cannot time out a second
    // time.
    STOP_GAME = true;
    timeLeft = TIME_PROGRESS_BAR;
    PlayOnce(soundNoComplete);
    if (GameHelper::SURVIVOR && rules.timeOutEndsSurvival) FinishSurvivor();
    else StartCoroutine(ResetLevel());
}

engine::Sequence MiniGame::init(float timeToWait) {
    // ACTUAL_REPETITION rises exactly once per repetition, either before or after the wait;
    // pacing.countFirst decides whether code running during the wait sees the old or the new
    // number.
    if (pacing.countFirst) ACTUAL_REPETITION += 1;
    // A negative wait skips the suspension altogether; zero still awaits.
    if (timeToWait >= 0) co_await engine::Wait(timeToWait);
    if (!pacing.countFirst) ACTUAL_REPETITION += 1;
    if (progress_bar) progress_bar->SetFillAmount(1);
    timeLeft = TIME_PROGRESS_BAR;
    ACIERTOS = 0;
    BuildBoard();
    // Opened only after the clock is full and the board built, so neither a tap nor Update can act
    // on a half-prepared repetition.
    STOP_GAME = false;
    if (loadingLayer) loadingLayer->SetActive(false);
    AdvanceContent();
}

engine::Sequence MiniGame::ResetLevel() {
    co_await engine::Wait(pacing.resetWait);
    if (loadingLayer) loadingLayer->SetActive(true);
    if (pacing.coverWait > 0) co_await engine::Wait(pacing.coverWait);
    // ACTUAL_REPETITION counts the repetition just played: with a total of 6, finishing the fifth
    // starts another (5 < 6) and finishing the sixth ends the game.
    if (ACTUAL_REPETITION < TOTAL_REPETITIONS) StartRepetition(pacing.nextWait);
    else FinishGame();
}

void MiniGame::OnAnswer(int pos, bool correct) {
    if (STOP_GAME) return;
    // Shut while the answer is handled. A solved board leaves it shut until init reopens it; the
    // other paths reopen it themselves.
    STOP_GAME = true;
    PlayOnce(soundTouchCarta);
    engine::GameObject* answer = AnswerObject(pos);
    if (correct ? rules.disablesRight : rules.disablesWrong) SetAnswerEnabled(answer, false);
    if (correct) {
        ACIERTOS += 1;
        // With answersToSolve at 3, the first and second right answers return here and the third
        // goes on to score. init sets ACIERTOS back to 0 for each board.
        if (ACIERTOS < rules.answersToSolve) {
            // One of several: it shows, and play goes on without points.
            AnimacionAcierto(pos);
            STOP_GAME = false;
            return;
        }
        AddPoints();
        AnimacionAcierto(pos);
        StartCoroutine(ResetLevel());
    } else {
        ApplyPenalty();
        AnimacionFallo(pos);
        // Must come before the survival check: FinishSurvivor sets STOP_GAME again, and the
        // reverse order would leave a failed game running.
        STOP_GAME = false;
        if (GameHelper::SURVIVOR && rules.wrongEndsSurvival) FinishSurvivor();
    }
}

float MiniGame::PenaltyFor(int dificultad) const {
    if (dificultad == 1) return rules.penalty[0];
    if (dificultad == 2) return rules.penalty[1];
    // Catches 3 and also every value other than 1 or 2.
    return rules.penalty[2];
}

// Only the clock is touched here. With 2 seconds left and a penalty of 3, timeLeft becomes -1 and,
// if play is still open, the next Update calls OnTimeOut.
void MiniGame::ApplyPenalty() { timeLeft -= PenaltyFor(GameHelper::DIFICULTAD); }

void MiniGame::AddPoints() {
    // Faster answers earn more: a bar 0.6 full gives 1.1 points and an empty one still gives 0.5.
    float points = (progress_bar ? progress_bar->fillAmount() : 0.0f) + 0.5f;
    // SurvivalGame.AddPointsToScore or TestGame.AddPointsToScore; in practice the points
    // go to the IQ test's total, which nothing reads there and the next test resets.
    if (GameHelper::SURVIVOR) GameHost::survivalScore += points;
    else GameHost::testScore += points;
    if (!GameHelper::PRACTICE) RunTally::Solved(ACTUAL_REPETITION, points);
    if (GameHelper::PRACTICE) {
        // Repetitions count from 1 and slots from 0, so the first repetition marks slot 0.
        int slot = ACTUAL_REPETITION - 1;
        // The marks table has ten slots; a repetition beyond them is not marked.
        if (slot >= 0 && slot < static_cast<int>(GameHelper::PRACTICE_GAMES_RESULT.size())) {
            GameHelper::PRACTICE_GAMES_RESULT[slot] = 1;
        }
    }
}

std::vector<engine::GameObject*> MiniGame::AnswerCards() {
    std::vector<engine::GameObject*> cards;
    std::vector<engine::Rect> rects;
    // Positions without an object or with an inactive one are skipped, so a game with fewer than
    // nine answers needs no special case.
    for (int pos = 0; pos < 9; ++pos) {
        engine::GameObject* answer = AnswerObject(pos);
        if (!answer || !answer->activeInHierarchy()) continue;
        cards.push_back(answer);
        rects.push_back(answer->transform()->WorldRect());
    }
    std::vector<engine::GameObject*> ordered;
    // ReadingOrder yields indices into rects, which map back to objects only because cards and
    // rects are filled in step.
    for (int i : engine::KeyboardFocus::ReadingOrder(rects, engine::KeyboardFocus::Instance().RightToLeft())) ordered.push_back(cards[i]);
    return ordered;
}

void MiniGame::PlayOnce(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    if (audioSrc && clip) audioSrc->PlayOneShot(clip, volume);
}

// Picks what to colour: the answer's own RawImage frame first, then the Image beside the animator,
// then the answer's own Image. Once an animator is found its result is final, even when that
// object has no Image and nullptr comes back.
engine::Graphic* MiniGame::FeedbackTarget(int pos) {
    engine::GameObject* answer = AnswerObject(pos);
    if (!answer) return nullptr;
    if (auto* frame = answer->GetComponent<engine::RawImage>()) return frame;
    if (auto* animator = answer->GetComponentInParent<engine::Animator>()) return animator->GetComponent<engine::Image>();
    return answer->GetComponent<engine::Image>();
}

// Animator, tint and mark are independent: an answer lacking one still shows the others.
void MiniGame::PlayFeedback(int pos, const char* state, bool rebind, bool tint, engine::Color colour, const char* mark) {
    engine::GameObject* answer = AnswerObject(pos);
    if (!answer) return;
    if (auto* animator = answer->GetComponentInParent<engine::Animator>()) {
        if (rebind) animator->Rebind();
        animator->Play(state);
    }
    if (tint) {
        if (engine::Graphic* target = FeedbackTarget(pos)) target->SetColor(colour);
    }
    // Colour is never the only sign: a check or a cross shows too.
    if (engine::GameObject* sign = answer->Find(mark)) sign->SetActive(true);
}

void MiniGame::AnimacionAcierto(int pos) {
    PlayOnce(soundAcierto, feedback.rightVolume);
    PlayFeedback(pos, "AciertoCarta", feedback.rebindOnRight, feedback.tintOnRight, GameHelper::colorAcierto, "markOk");
}

void MiniGame::AnimacionFallo(int pos) {
    PlayOnce(soundFallo, feedback.wrongVolume);
    // A game's own wrong tint wins; without one the shared colorFallo is used.
    engine::Color tint = feedback.wrongTint.value_or(GameHelper::colorFallo);
    PlayFeedback(pos, "FalloCarta", feedback.rebindOnWrong, feedback.tintOnWrong, tint, "markWrong");
}

void MiniGame::SetAnswerEnabled(engine::GameObject* answer, bool enabled) {
    if (!answer) return;
    if (auto* button = answer->GetComponent<engine::Button>()) button->SetInteractable(enabled);
}

// Undoes what feedback left on a reused card: tint, marks and a disabled button. The animator's
// state is not touched.
void MiniGame::ResetAnswer(engine::GameObject* answer) {
    if (!answer) return;
    if (auto* frame = answer->GetComponent<engine::RawImage>()) frame->SetColor(engine::Color::White());
    else if (auto* face = answer->GetComponent<engine::Image>()) face->SetColor(engine::Color::White());
    for (const char* mark : {"markOk", "markWrong"}) {
        if (engine::GameObject* sign = answer->Find(mark)) sign->SetActive(false);
    }
    SetAnswerEnabled(answer, true);
}

void MiniGame::FinishGame() {
    // SURVIVOR is tested first, so it wins if both flags were set.
    using Kind = GameHost::Kind;
    Kind kind = GameHelper::SURVIVOR ? Kind::Survival : GameHelper::PRACTICE ? Kind::Practice : Kind::Test;
    // Looked up only now, at hand-over; with no matching host in the scene nothing happens and the
    // game simply stays stopped.
    if (GameHost* host = GameHost::Find(kind)) host->OnGameFinished();
}

void MiniGame::FinishSurvivor() {
    PlayOnce(soundNoComplete);
    // Set before the host is told, so the clock is already halted when OnGameFailed runs.
    STOP_GAME = true;
    if (GameHost* host = GameHost::Find(GameHost::Kind::Survival)) host->OnGameFailed();
}

}  // namespace game
