#pragma once
// The matching game's decisions, apart from the screen: the zones by difficulty, the
// common picture's two places, and each picture's turn and scale.
#include <optional>

namespace game {

struct MatchingLayout {
    int cards = 6;                 // cardsPerZone, per zone
    std::optional<int> columns;    // unset: the template's
    float cell = 130;
    std::optional<float> spacingX, spacingY;  // unset: the template's
};

// Where the one picture shown in both zones lies: zone A's card cardA and zone B's card
// cardB.
struct MatchingPair {
    int cardA = 0;
    int cardB = 0;
};

class MatchingRules {
public:
    static constexpr float kTime = 22;

    static MatchingLayout ForDifficulty(int difficulty);
    // 5 s at difficulty 1, 10 s above.
    static float PenaltyFor(int difficulty) { return difficulty == 1 ? 5.0f : 10.0f; }
    // cardB first (zone B), then cardA (zone A), each uniform over the zone's cards.
    static MatchingPair DrawPair(int cards);
    // A picture's turn: an integer 0..359 degrees.
    static float DrawAngle();
    // A picture's scale, uniform in [low, high].
    static float DrawScale(float low, float high);
};

}  // namespace game
