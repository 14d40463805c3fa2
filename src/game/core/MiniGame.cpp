/*
 * Runs a mini-game as a loop of repetitions, from the first board to the hand-over to the hosting
 * mode. Start prepares the content and launches PlayRepetition, which builds a board and opens
 * play; a solving answer or a time-out leads to FinishRepetition, which starts the next repetition
 * or calls FinishGame. The stopped flag is the gate between these steps: while it is set the clock
 * stands still and OnAnswer ignores presses. In survival a miss or time-out can leave the loop
 * through EndSurvivalRun instead.
 */
#include "game/core/MiniGame.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WakeUp.h"
#include "engine/fx/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/Canvas.h"
#include "game/core/AnswerFeedback.h"
#include "game/core/AnswerSignal.h"
#include "game/core/AnswerStates.h"
#include "game/core/BoardFit.h"
#include "game/core/GameHelper.h"
#include "game/core/GameHost.h"
#include "game/core/RunTally.h"

namespace game {

void MiniGame::Start() {
    answer_states::Register();
    audioSource = GetComponent<engine::AudioSource>();
    // The check is logged once for each game, and play goes on regardless, so the calls on the
    // bar, the cover and the sounds test for null.
    if (!wiringChecked_) {
        wiringChecked_ = true;
        std::vector<const char*> missing = MissingParts();
        if (!missing.empty()) {
            std::string names;
            for (const char* part : missing) names += (names.empty() ? "" : ", ") + std::string(part);
            engine::Log::Error("MiniGame " + gameObject()->name() + ": its template lacks " + names);
        }
    }
    // Needed before the first repetition, which copies it into timeLeft. Update divides by it, so
    // a game has to return more than 0.
    timeLimit = TimeForDifficulty(GameHelper::difficulty);
    if (preview) {
        const engine::Pcg32 run = engine::Random::Global();
        engine::Random::Seed(kPreviewSeed);
        OnFirstActivation();
        ShuffleContent();
        // A negative wait skips the only co_await in PlayRepetition. The preview relies on the
        // board being built right here, while the fixed seed is in force and before the run's
        // generator is put back. PlayRepetition clears stopped, so the flag is set after it.
        StartRepetition(-1);
        stopped = true;
        engine::Random::Global() = run;
        return;
    }
    if (GameHelper::practice) {
        // Round by round, a practice game has a single repetition, though practiceRounds is still
        // 6. Both are set before OnFirstActivation, so an override there already sees the practice
        // count.
        totalRepetitions = GameHelper::practiceRoundByRound ? 1 : 6;
        GameHelper::practiceRounds = 6;
    }
    OnFirstActivation();
    ShuffleContent();
    StartRepetition(pacing.firstWait);
}

// The list holds bare pointers, so an override should add string literals or other text that
// outlives the call.
std::vector<const char*> MiniGame::MissingParts() const {
    std::vector<const char*> missing;
    if (!progressBar) missing.push_back("progress_bar");
    if (!loadingLayer) missing.push_back("loadingLayer");
    if (!rightSound) missing.push_back("rightSound");
    if (!wrongSound) missing.push_back("wrongSound");
    if (!timeOutSound) missing.push_back("timeOutSound");
    if (!GetComponent<engine::AudioSource>()) missing.push_back("audio source");
    return missing;
}

void MiniGame::StartRepetition(float wait) { StartCoroutine(PlayRepetition(wait)); }

void MiniGame::Update() {
    if (preview) return;
    const engine::Vec2 canvas = engine::Canvas::Size();
    // fittedCanvas_ stays zero until the first FitBoard, so nothing is fitted before a board
    // exists. The test comes before the stopped check, so a resized window is handled during
    // pauses too.
    if (fittedCanvas_.x != 0 && (canvas.x != fittedCanvas_.x || canvas.y != fittedCanvas_.y)) FitBoard();
    if (stopped) return;
    timeLeft -= engine::Time::deltaTime;
    // With 10 of 40 seconds left the fill is 0.25; the second value is its slope, -0.025 a second.
    if (progressBar) progressBar->SetFillAmount(timeLeft / timeLimit, -1.0f / timeLimit);
    if (timeLeft < 0) OnTimeOut();
    else if (engine::Time::timeScale > 0) engine::WakeUp::In(timeLeft / engine::Time::timeScale);
}

// Setting stopped first keeps the next Update from reporting the same time-out again and closes
// the answer path while the feedback is held.
void MiniGame::OnTimeOut() {
    stopped = true;
    timeLeft = timeLimit;
    PlayOnce(timeOutSound);
    StartCoroutine(CoverAfterTimeOut());
}

engine::Sequence MiniGame::CoverAfterTimeOut() {
    // A penalty that emptied the clock: its feedback shows before the cover does.
    if (const float hold = AnswerFeedback::HoldLeft(); hold > 0) co_await engine::Wait(hold);
    if (loadingLayer) loadingLayer->SetActive(true);
    // Outside survival a timed-out repetition still counts towards totalRepetitions; it just earns
    // no points.
    if (GameHelper::survival && rules.timeOutEndsSurvival) EndSurvivalRun();
    else StartCoroutine(FinishRepetition());
}

engine::Sequence MiniGame::PlayRepetition(float timeToWait) {
    // The choice decides what currentRepetition reads during the wait: before the second
    // repetition it is already 2 with countFirst, and still 1 without.
    if (pacing.countFirst) currentRepetition += 1;
    if (timeToWait >= 0) co_await engine::Wait(timeToWait);
    if (!pacing.countFirst) currentRepetition += 1;
    if (progressBar) progressBar->SetFillAmount(1);
    timeLeft = timeLimit;
    rightAnswers = 0;
    BuildBoard();
    FitBoard();
    // Play opens only after the board is built and fitted, so neither the clock nor a press can
    // reach a half-built one.
    stopped = false;
    if (loadingLayer) loadingLayer->SetActive(false);
    AdvanceContent();
    OnBoardShown();
}

engine::Sequence MiniGame::FinishRepetition() {
    // The longer of the two pauses wins: with resetWait 0.25 and 0.6 seconds of feedback left, the
    // cover waits 0.6.
    co_await engine::Wait(std::max(pacing.resetWait, AnswerFeedback::HoldLeft()));
    if (loadingLayer) loadingLayer->SetActive(true);
    OnCoverShown();
    if (pacing.coverWait > 0) co_await engine::Wait(pacing.coverWait);
    // currentRepetition counts from 1, so with a total of 2 the first pass starts another
    // repetition and the second finishes the game.
    if (currentRepetition < totalRepetitions) StartRepetition(pacing.nextWait);
    else FinishGame();
}

// Closes the gate while an answer is handled. A partial or wrong answer opens it again; a solving
// one leaves it closed until PlayRepetition shows the next board, so a repetition cannot be solved
// twice.
void MiniGame::OnAnswer(int pos, bool correct) {
    if (stopped || preview) return;
    stopped = true;
    AnswerSignal::Raise(correct);
    PlayOnce(touchSound);
    engine::GameObject* answer = AnswerObject(pos);
    if (correct ? rules.disablesRight : rules.disablesWrong) SetAnswerEnabled(answer, false);
    if (correct) {
        rightAnswers += 1;
        // With answersToSolve 3, the first two right answers return from here and the third goes
        // on to the points.
        if (rightAnswers < rules.answersToSolve) {
            // One of several: it shows, and play goes on without points.
            PlayRightAnswer(pos);
            stopped = false;
            return;
        }
        AddPoints();
        PlayRightAnswer(pos);
        StartCoroutine(FinishRepetition());
    } else {
        // The penalty can push the clock below 0, as 15 seconds left minus 20 gives -5. No
        // time-out is raised here; the next Update sees it, once stopped is cleared.
        ApplyPenalty();
        PlayWrongAnswer(pos);
        stopped = false;
        if (GameHelper::survival && rules.wrongEndsSurvival) EndSurvivalRun();
    }
}

float MiniGame::PenaltyFor(int difficulty) const {
    if (difficulty == 1) return rules.penalty[0];
    if (difficulty == 2) return rules.penalty[1];
    return rules.penalty[2];
}

void MiniGame::ApplyPenalty() { timeLeft -= PenaltyFor(GameHelper::difficulty); }

void MiniGame::AddPoints() {
    // Uses the fill as last set on the bar, so quicker answers earn more: a fill of 0.75 gives
    // 1.25 points. Without a bar a solved repetition is worth 0.5.
    float points = (progressBar ? progressBar->fillAmount() : 0.0f) + 0.5f;
    // SurvivalMode.AddPointsToScore or IqTestMode.AddPointsToScore; in practice the points
    // go to the IQ test's total, which nothing reads there and the next test resets.
    if (GameHelper::survival) GameHost::survivalScore += points;
    else GameHost::iqTestScore += points;
    // Only a mode that opened a game in the tally keeps it (practice does too).
    RunTally::Solved(currentRepetition, points);
    if (GameHelper::practice) {
        int slot = currentRepetition - 1;
        // The marks table has ten slots; a repetition beyond them is not marked.
        if (slot >= 0 && slot < static_cast<int>(GameHelper::practiceRoundsSolved.size())) {
            GameHelper::practiceRoundsSolved[slot] = 1;
        }
    }
}

// isRight gets the index in answers as passed in, so null or disabled entries are skipped without
// shifting the others.
std::vector<MiniGame::BotMove> MiniGame::FirstPressable(const std::vector<engine::GameObject*>& answers,
                                                        const std::function<bool(int)>& isRight, bool correct) {
    for (int i = 0; i < static_cast<int>(answers.size()); ++i) {
        engine::GameObject* answer = answers[i];
        auto* button = answer ? answer->GetComponent<engine::Button>() : nullptr;
        if (!button || !answer->activeSelf() || !button->interactable()) continue;
        if (isRight(i) == correct) return {{answer}};
    }
    return {};
}

std::vector<engine::GameObject*> MiniGame::AnswerCards() {
    std::vector<engine::GameObject*> cards;
    std::vector<engine::Rect> rects;
    // Positions may have gaps, so a missing one is skipped rather than ending the search. cards
    // and rects grow together, which lets the indices from ReadingOrder pick from cards.
    for (int pos = 0; pos < 9; ++pos) {
        engine::GameObject* answer = AnswerObject(pos);
        if (!answer || !answer->activeInHierarchy()) continue;
        cards.push_back(answer);
        rects.push_back(answer->transform()->WorldRect());
    }
    std::vector<engine::GameObject*> ordered;
    for (int i : engine::KeyboardFocus::ReadingOrder(rects, engine::KeyboardFocus::Instance().RightToLeft())) ordered.push_back(cards[i]);
    return ordered;
}

void MiniGame::FitBoard() {
    if (preview) return;
    // Remembered so that Update can tell when the canvas changes and fit the board again.
    fittedCanvas_ = engine::Canvas::Size();
    // The bar's track, which the template puts under the root.
    engine::GameObject* bar = progressBar ? progressBar->gameObject()->parent() : nullptr;
    // A bar placed directly under the root would make the whole game pass for its track, so none
    // is passed then.
    if (bar == gameObject()) bar = nullptr;
    game::FitBoard(gameObject(), bar, loadingLayer, [this] { return BoardParts(); });
}

std::vector<engine::Rect> MiniGame::BoardParts() { return PressableRects(gameObject(), loadingLayer); }

void MiniGame::PlayOnce(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    if (audioSource && clip) audioSource->PlayOneShot(clip, volume);
}

void MiniGame::PlayFeedback(int pos, const char* state, bool rebind, bool right) {
    engine::GameObject* answer = AnswerObject(pos);
    if (!answer) return;
    // An answer without an animator still gets its outline and mark from AnswerFeedback below.
    if (auto* animator = answer->GetComponentInParent<engine::Animator>()) {
        if (rebind) animator->Rebind();
        animator->Play(state);
    }
    AnswerFeedback::Show(answer, right ? AnswerFeedback::Kind::Right : AnswerFeedback::Kind::Wrong);
}

void MiniGame::PlayRightAnswer(int pos) {
    PlayOnce(rightSound, feedback.rightVolume);
    PlayFeedback(pos, answer_states::kRight, feedback.rebindOnRight, true);
}

void MiniGame::PlayWrongAnswer(int pos) {
    PlayOnce(wrongSound, feedback.wrongVolume);
    PlayFeedback(pos, answer_states::kWrong, feedback.rebindOnWrong, false);
}

void MiniGame::SetAnswerEnabled(engine::GameObject* answer, bool enabled) {
    if (!answer) return;
    if (auto* button = answer->GetComponent<engine::Button>()) button->SetInteractable(enabled);
}

void MiniGame::ResetAnswer(engine::GameObject* answer) {
    if (!answer) return;
    AnswerFeedback::Clear(answer);
    SetAnswerEnabled(answer, true);
}

void MiniGame::FinishGame() {
    // survival is tested first, so it wins if both flags were set.
    using Kind = GameHost::Kind;
    Kind kind = GameHelper::survival ? Kind::Survival : GameHelper::practice ? Kind::Practice : Kind::IqTest;
    // When no host of that kind is found nothing follows, and the game stays stopped under its
    // cover.
    if (GameHost* host = GameHost::Find(kind)) host->OnGameFinished();
}

void MiniGame::EndSurvivalRun() {
    PlayOnce(timeOutSound);
    // OnAnswer clears stopped just before calling this, so it has to be set again before the host
    // takes over.
    stopped = true;
    if (GameHost* host = GameHost::Find(GameHost::Kind::Survival)) host->OnGameFailed();
}

}  // namespace game
