#pragma once
// The two-shapes game's decisions, apart from the screen: the board by difficulty, the two
// targets, and how the pictures turn at the hardest level.
#include <optional>
#include <utility>

namespace game {

struct TwoShapesLayout {
    int cards = 8;              // cardCount
    std::optional<float> cell;  // unset: the template's cell size
    bool rotation = false;      // rotatePictures: board pictures turned, and turning
    bool boardSilhouettes = false;
    bool targetSilhouettes = false;
};

class TwoShapesRules {
public:
    static constexpr float kTime = 15;
    static constexpr float kPenalty = 10;
    static constexpr float kTurnPerSecond = 10;  // degrees

    // 1: 8 cards in colour; 2: 12, the targets as silhouettes; else 16 turning
    // silhouettes.
    static TwoShapesLayout ForDifficulty(int difficulty);
    // firstTarget and secondTarget: two different board cards (cards must be at least 2).
    static std::pair<int, int> DrawTargets(int cards);
    // A board picture's starting angle: an integer 0..359 degrees.
    static float DrawAngle();
    // How far board card i turns in dt seconds: even cards clockwise, odd ones back.
    static float Turn(int card, float dt) { return (card % 2 == 0 ? 1 : -1) * kTurnPerSecond * dt; }
};

}  // namespace game
