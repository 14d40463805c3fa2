/*
 * Turns a difficulty into a board layout and makes the random draws for targets and starting
 * angles, holding no state between calls.
 */
#include "game/games/g01_two_shapes/TwoShapesRules.h"

#include "engine/core/Random.h"

namespace game {

TwoShapesLayout TwoShapesRules::ForDifficulty(int difficulty) {
    if (difficulty == 1) return {.cards = 8, .cell = 130, .rotation = false, .boardSilhouettes = false, .targetSilhouettes = false};
    if (difficulty == 2) return {.cards = 12, .cell = 130, .rotation = false, .boardSilhouettes = false, .targetSilhouettes = true};
    // Any value other than 1 or 2 lands here, including 0 and numbers above 3.
    return {.cards = 16, .cell = std::nullopt, .rotation = true, .boardSilhouettes = true, .targetSilhouettes = true};
}

std::pair<int, int> TwoShapesRules::DrawTargets(int cards) {
    const int first = engine::Random::Range(0, cards);
    // With a single card the loop below could never find a second index and would not end.
    if (cards < 2) return {first, first};
    int second = engine::Random::Range(0, cards);
    while (second == first) second = engine::Random::Range(0, cards);
    return {first, second};
}

float TwoShapesRules::DrawAngle() { return static_cast<float>(engine::Random::Range(0, 360)); }

}  // namespace game
