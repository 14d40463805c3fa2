#pragma once
// The bot of --autoplay: it plays through the real input path, tapping what a player
// would tap — the dialogs, the help layer's play button, the answers each mini-game
// exposes (right with the given probability), the name field and save button of a new
// high score, the exit button — and prints one RESULT line at the end of a mode.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace app {

class Autoplay : public engine::Component {
public:
    float accuracy = 1.0f;
    // Keys only: answer cards by their number, every other button by Tab and Enter, and a
    // board with a cursor of its own (a picture, a letter grid) by its arrows and Enter.
    bool keysOnly = false;
    void Seed(uint64_t seed) { rng_.Seed(seed ^ 0xB07B07ULL); }

protected:
    void Update() override;

private:
    bool Reachable(engine::GameObject* target) const;
    bool TapIfReachable(engine::GameObject* target);
    bool PressByKeys(engine::GameObject* target);
    bool StartDragIfReachable(engine::GameObject* from, engine::GameObject* to);
    bool StartSteering(engine::GameObject* from, engine::GameObject* to);
    bool ContinueSteering();
    void StopSteering();
    void ResetSteerAxes();
    bool ContinueDrag();
    bool AnswerPrivacyQuestion();
    bool HandleCards();
    bool HandleHelp();
    bool HandleResults();
    bool HandlePracticeResults();
    bool HandleMiniGame();
    bool HandleHome();
    void Think(float minSeconds, float maxSeconds);
    void PrintResult(const std::string& line);

    engine::Pcg32 rng_;
    float waitLeft_ = 0.5f;
    bool gameWasReady_ = false;
    bool resultPrinted_ = false;
    bool leftResults_ = false;
    int dragStep_ = -1;  // -1: no drag under way
    bool unreachableLogged_ = false;
    engine::Vec2 dragFrom_, dragTo_;
    // A move by a board's cursor: the points still to press Enter at, in order.
    std::vector<engine::Ref<engine::GameObject>> steerTo_;
    bool steerPressed_ = false;  // Enter pressed at an earlier point of the move
    engine::Vec2 steerLast_;
    int steerAxis_ = -1;                  // the axis of the last arrow: 0 across, 1 down
    bool steerBlocked_[2] = {false, false};  // an arrow that moved nothing: the board's edge
};

}  // namespace app
