#pragma once
// What every mini-game shares: the per-frame countdown on its bar, the repetitions, the
// points (bar fill + 0.5 for a solved repetition), the feedback on an answer, and the
// hand-over to the mode that hosts it. A game writes only its board and where it deviates.
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
class Image;
class GameObject;
}  // namespace engine

namespace game {

class MiniGame : public engine::Component {
public:
    bool STOP_GAME = false;
    float TIME_PROGRESS_BAR = 40;
    float timeLeft = 40;
    int TOTAL_REPETITIONS = 2;
    int ACTUAL_REPETITION = 0;

    engine::Image* progress_bar = nullptr;
    engine::GameObject* loadingLayer = nullptr;
    std::shared_ptr<engine::AudioClip> soundAcierto, soundFallo, soundNoComplete;
    engine::AudioSource* audioSrc = nullptr;

    void AddPoints();
    void FinishGame();
    void FinishSurvivor();

    // The taps that answer the current repetition, for the automation bot: the objects
    // to tap in order for a right answer, or one tap for a wrong answer (empty when no
    // wrong answer is left to try, or while the game takes no input).
    virtual std::vector<engine::GameObject*> AutoplayTaps(bool correct) = 0;
    bool AcceptsInput() const { return !STOP_GAME; }

protected:
    // The game's timer for a difficulty (1, 2, anything else = 3).
    virtual float TimeForDifficulty(int dificultad) const = 0;
    // Shuffles the game's content once, at first activation.
    virtual void ShuffleContent() {}
    // Builds the board of the next repetition (init step 4).
    virtual void BuildBoard() = 0;
    // init step 5's content index (LEVEL in the picture game).
    virtual void AdvanceContent() {}
    // The answer at a position: its animator lives on this object and its coloured frame
    // (a RawImage) on it too.
    virtual engine::GameObject* AnswerObject(int pos) = 0;
    // Called at first activation, before the first repetition starts; default: init(0).
    virtual void BeginFirstRepetition();

    void Start() override;
    void Update() override;

    virtual engine::Sequence init(float timeToWait);
    virtual engine::Sequence ResetLevel();
    virtual void OnTimeOut();
    virtual void AnimacionAcierto(int pos);
    virtual void AnimacionFallo(int pos);

    void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip, float volume = 1);
    // Back to the plain look: white frame, no check or cross.
    static void ResetAnswer(engine::GameObject* answer);
};

}  // namespace game
