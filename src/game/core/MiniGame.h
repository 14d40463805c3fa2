#pragma once
// What every mini-game shares: the per-frame countdown on its bar, the repetitions, the
// points (bar fill + 0.5 for a solved repetition), the answer path with its feedback, and
// the hand-over to the mode that hosts it. A game writes its board, sets the rules below
// where it deviates, and overrides a hook only where data cannot say it.
//
// Sections: contract fields · rules a game sets · the answer path · hooks a game writes ·
// hooks a game may override · helpers.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class Graphic;
class Image;
class GameObject;
}  // namespace engine

namespace game {

class MiniGame : public engine::Component {
public:
    // --- contract fields -----------------------------------------------------------------
    bool stopped = false;
    float timeLimit = 40;
    float timeLeft = 40;
    int totalRepetitions = 2;
    int currentRepetition = 0;
    int rightAnswers = 0;  // right answers given in this repetition (games that need several)

    engine::Image* progressBar = nullptr;
    engine::GameObject* loadingLayer = nullptr;
    std::shared_ptr<engine::AudioClip> rightSound, wrongSound, timeOutSound;
    // Played on every accepted press, when the game has one (touchSound in the
    // picture game).
    std::shared_ptr<engine::AudioClip> touchSound;
    engine::AudioSource* audioSource = nullptr;

    // --- rules a game sets in its constructor where it deviates -----------------------------
    struct AnswerRules {
        std::array<float, 3> penalty{20, 20, 20};  // seconds off for a wrong answer, difficulty 1, 2, 3
        int answersToSolve = 1;                    // right answers that solve a repetition
        bool disablesRight = true;                 // a pressed answer cannot be pressed again ...
        bool disablesWrong = true;                 // ... in this repetition
        bool wrongEndsSurvival = true;             // in survival a wrong answer ends the game
        bool timeOutEndsSurvival = true;           // in survival a time-out ends the game
        int movesPerAnswer = 1;                    // taps that make one answer (three tubes in the water colours)
    } rules;
    struct Pacing {
        float firstWait = 0;     // init's wait before the first repetition; below 0: at once
        float nextWait = 1;      // init's wait between repetitions; below 0: at once
        bool countFirst = true;  // currentRepetition counts before init's wait, else after it
        float resetWait = 0.25f; // FinishRepetition: pause before the cover shows
        float coverWait = 0;     // FinishRepetition: pause under the cover before moving on
    } pacing;
    struct Feedback {
        float rightVolume = 1.0f, wrongVolume = 0.5f;
        bool rebindOnRight = true, rebindOnWrong = true;
        bool tintOnRight = true, tintOnWrong = true;
        std::optional<engine::Color> wrongTint;  // unset: kWrongColour
    } feedback;

    // --- the answer path -------------------------------------------------------------------
    // A press on the answer at pos, right or wrong. Ignored while the stop flag is set.
    // Right: points and FinishRepetition once answersToSolve are given, else play goes on.
    // Wrong: the penalty, play goes on, and in survival the game ends.
    void OnAnswer(int pos, bool correct);

    void AddPoints();
    // Hands control back to the mode after the last repetition.
    virtual void FinishGame();
    // Ends the game early in survival.
    virtual void EndSurvivalRun();

    // For the automation bot: the next move that answers the current repetition, right or
    // wrong as asked. Empty when there is no such move now (no wrong answer left, or the
    // game takes no input).
    struct BotMove {
        engine::GameObject* target = nullptr;  // tapped, or where a drag starts
        engine::GameObject* dragTo = nullptr;  // set for a drag
    };
    virtual std::vector<BotMove> AutoplayMoves(bool correct) = 0;
    virtual bool AcceptsInput() const { return !stopped; }
    // The shown answers that a press picks (up to nine), in reading order: the number
    // keys 1 to 9 press them.
    std::vector<engine::GameObject*> AnswerCards();

    // The parts of its template the game cannot play without, named; empty when wired.
    virtual std::vector<const char*> MissingParts() const;

protected:
    // --- hooks a game writes ----------------------------------------------------------------
    // The game's timer for a difficulty (1, 2, anything else = 3). Called at first activation.
    virtual float TimeForDifficulty(int difficulty) const = 0;
    // Builds the board of the next repetition (init step 4). The answers are reset to
    // their plain look and enabled again here (ResetAnswer).
    virtual void BuildBoard() = 0;
    // The answer at a position; its animator lives on it or its nearest ancestor.
    virtual engine::GameObject* AnswerObject(int pos) = 0;

    // --- hooks a game may override ----------------------------------------------------------
    // At first activation, after the difficulty and practice settings, before the first
    // repetition (board creation, layout by difficulty, camera fitting).
    virtual void OnFirstActivation() {}
    // Shuffles the game's content once, at first activation.
    virtual void ShuffleContent() {}
    // init step 5's content index (puzzleIndex in the picture game).
    virtual void AdvanceContent() {}
    // The penalty of a wrong answer; default: timeLeft -= the difficulty's penalty.
    virtual void ApplyPenalty();
    // What shows an answer's colour on feedback; default: the RawImage frame of the
    // answer, else the image of its animator's object.
    virtual engine::Graphic* FeedbackTarget(int pos);

    void Start() override;
    void Update() override;

    virtual engine::Sequence init(float timeToWait);
    virtual engine::Sequence FinishRepetition();
    virtual void OnTimeOut();
    virtual void PlayRightAnswer(int pos);
    virtual void PlayWrongAnswer(int pos);

    // --- helpers ---------------------------------------------------------------------------
    void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip, float volume = 1);
    float PenaltyFor(int difficulty) const;
    // Back to the plain look: white frame, no check or cross, pressable again.
    static void ResetAnswer(engine::GameObject* answer);
    static void SetAnswerEnabled(engine::GameObject* answer, bool enabled);

private:
    void StartRepetition(float wait);
    void PlayFeedback(int pos, const char* state, bool rebind, bool tint, engine::Color colour, const char* mark);
    bool wiringChecked_ = false;
};

}  // namespace game
