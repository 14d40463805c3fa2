#pragma once
// What every mini-game shares: the per-frame countdown on its bar, the repetitions, the
// points (bar fill + 0.5 for a solved repetition), the answer path with its feedback, and
// the hand-over to the mode that hosts it. A game writes its board, sets the rules below
// where it deviates, and overrides a hook only where data cannot say it.
//
// Sections: contract fields · rules a game sets · the answer path · hooks a game writes ·
// hooks a game may override · helpers.
#include <array>
#include <functional>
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
    // Played on every accepted press, when the game sets one.
    std::shared_ptr<engine::AudioClip> touchSound;
    engine::AudioSource* audioSource = nullptr;
    // A board drawn small on a help card: its first board is built from a fixed seed (the
    // run's own generator is left where it was), and nothing runs after it, no clock, no
    // input, no hand-over. Set before the game's first frame.
    bool preview = false;
    static constexpr uint64_t kPreviewSeed = 20270102;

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
        float firstWait = 0;     // PlayRepetition's wait before the first repetition; below 0: at once
        float nextWait = 1;      // PlayRepetition's wait between repetitions; below 0: at once
        bool countFirst = true;  // currentRepetition counts before PlayRepetition's wait, else after it
        float resetWait = 0.25f; // FinishRepetition: pause before the cover shows (the feedback is held longer)
        float coverWait = 0;     // FinishRepetition: pause under the cover before moving on
    } pacing;
    struct Feedback {
        float rightVolume = 1.0f, wrongVolume = 0.5f;
        bool rebindOnRight = true, rebindOnWrong = true;
    } feedback;

    // --- the answer path -------------------------------------------------------------------
    // A press on the answer at pos, right or wrong. Ignored while the stop flag is set.
    // Right: points and FinishRepetition once answersToSolve are given, else play goes on.
    // Wrong: the penalty, play goes on, and in survival the game ends.
    void OnAnswer(int pos, bool correct);

    // Credits a solved repetition: the bar's fill + 0.5 to the running mode's score (in
    // practice, the repetition's mark). Called by OnAnswer; a game with its own answer path
    // calls it once per solved repetition.
    void AddPoints();
    // Called by FinishRepetition after the last repetition: hands control back to the mode
    // (the next game, or its results). An override tidies up first and calls the base.
    virtual void FinishGame();
    // Called instead in survival, on the miss or time-out that ends the run: the mode
    // spends its extra life or ends. An override that hands over itself stops its own
    // clocks first.
    virtual void EndSurvivalRun();

    // For the automation bot: the next move that answers the current repetition, right or
    // wrong as asked. Empty when there is no such move now (no wrong answer left, or the
    // game takes no input).
    struct BotMove {
        engine::GameObject* target = nullptr;  // tapped, or where a drag starts
        engine::GameObject* dragTo = nullptr;  // set for a drag
    };
    virtual std::vector<BotMove> AutoplayMoves(bool correct) = 0;
    // Whether a press would be taken now (the bot and the number keys ask before pressing).
    virtual bool AcceptsInput() const { return !stopped; }
    // The shown answers that a press picks (up to nine), in reading order: the number
    // keys 1 to 9 press them.
    std::vector<engine::GameObject*> AnswerCards();

    // The parts of its template the game cannot play without, named; empty when wired.
    // Checked on the first frame (a missing part is logged) and by the contract test; an
    // override adds its own to the base's list.
    virtual std::vector<const char*> MissingParts() const;

protected:
    // --- hooks a game writes ----------------------------------------------------------------
    // Called once, on the first frame the game is active: the seconds a repetition lasts at
    // this difficulty (1, 2, anything else = 3). Reads only the game's own constants.
    virtual float TimeForDifficulty(int difficulty) const = 0;
    // Called by PlayRepetition after its wait, with the bar full and no answer counted, just
    // before the cover lifts: shows the next board. Each answer is back to its plain look and
    // pressable here (ResetAnswer); it must not start sequences that outlive the repetition.
    virtual void BuildBoard() = 0;
    // Called on every answer and by the feedback: the object of the answer at pos, whose
    // animator lives on it or its nearest ancestor; nullptr for a position not shown.
    virtual engine::GameObject* AnswerObject(int pos) = 0;

    // --- hooks a game may override ----------------------------------------------------------
    // Called once, on the first frame, after the difficulty and practice settings are read
    // and before the first repetition: create the board's objects, lay them out by
    // difficulty, fit a camera. Nothing is shown yet.
    virtual void OnFirstActivation() {}
    // Called once, right after OnFirstActivation: shuffle the game's content (its pictures,
    // its puzzles) with the engine's generator, so that a seed replays the same run.
    virtual void ShuffleContent() {}
    // Called at the end of PlayRepetition, once the board is up: move on to the content the
    // next repetition shows (the next puzzle of the picture sequences).
    virtual void AdvanceContent() {}
    // Called last in PlayRepetition, with the board up, the cover gone and play on: starts
    // what runs beside the board (the picture reveal's falling tiles).
    virtual void OnBoardShown() {}
    // Called by FinishRepetition as soon as the cover is over the finished board, before the
    // next repetition is started: ends, or hurries, what ran beside the board.
    virtual void OnCoverShown() {}
    // Called on a wrong answer before its feedback; default: timeLeft -= the difficulty's
    // penalty. May change the clock only.
    virtual void ApplyPenalty();
    // Called by FitBoard with the board at rest: the canvas rectangles a player presses on the
    // board; default: every pressable part under the game's root but its cover. A game whose
    // parts come and go gives the field they come in, so that its board keeps one place.
    virtual std::vector<engine::Rect> BoardParts();

    void Start() override;
    // Every frame while the game is active: runs the clock and the bar, and calls OnTimeOut
    // when the time is up. A game that overrides it calls MiniGame::Update first, or keeps a
    // clock of its own in timeLeft (the word search).
    void Update() override;

    // The sequence of one repetition: count it, wait (scaled game time), refill the bar,
    // BuildBoard, lift the cover, AdvanceContent, OnBoardShown. A game overrides it only to
    // hold play back after the board shows (the memory grid's look at the marks); it then
    // repeats the base's steps.
    virtual engine::Sequence PlayRepetition(float timeToWait);
    // The sequence after a solved or timed-out repetition: a pause, the cover, OnCoverShown,
    // then the next repetition or FinishGame. Overridden for steps around the cover that the
    // pacing cannot say (the cube tower locks its slider, and resets it under the cover).
    virtual engine::Sequence FinishRepetition();
    // Called by Update when the clock passes 0: once the last feedback has been held, the
    // cover shows, and in survival the run ends; otherwise FinishRepetition runs.
    virtual void OnTimeOut();
    // Called by OnAnswer after the points: the right answer's feedback (sound, pulse, and the
    // AnswerFeedback's outline and check). An override calls the base first, then shows what the answer reveals.
    virtual void PlayRightAnswer(int pos);
    // Called by OnAnswer after the penalty: the wrong answer's feedback (sound, shake, and the
    // AnswerFeedback's outline and cross).
    virtual void PlayWrongAnswer(int pos);

    // --- helpers ---------------------------------------------------------------------------
    // Keeps the board's pressable parts clear of the chrome (BoardFit). PlayRepetition calls
    // it after BuildBoard and Update when the window changes shape; a game whose board
    // comes later (from a worker, or at a new level) calls it once the board is there.
    void FitBoard();
    void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip, float volume = 1);
    float PenaltyFor(int difficulty) const;
    // Back to the plain look: no feedback on it, pressable again.
    static void ResetAnswer(engine::GameObject* answer);
    static void SetAnswerEnabled(engine::GameObject* answer, bool enabled);
    // For AutoplayMoves: the first of answers that a tap would press now (active, its button
    // interactable) whose rightness, isRight(its index), is `correct`; none when there is none.
    static std::vector<BotMove> FirstPressable(const std::vector<engine::GameObject*>& answers,
                                               const std::function<bool(int)>& isRight, bool correct);

private:
    void StartRepetition(float wait);
    void PlayFeedback(int pos, const char* state, bool rebind, bool right);
    engine::Sequence CoverAfterTimeOut();
    bool wiringChecked_ = false;
    engine::Vec2 fittedCanvas_{0, 0};
};

}  // namespace game
