/*
 * Turns a difficulty into zone measures and makes the random draws for a round; it keeps no state
 * of its own.
 */
#include "game/games/g02_matching/MatchingRules.h"

#include "engine/core/Random.h"

namespace game {

// Values other than 1 and 2 fall through to the 12-card layout.
MatchingLayout MatchingRules::ForDifficulty(int difficulty) {
    if (difficulty == 1) return {.cards = 6, .columns = 3, .cell = 130, .spacingX = std::nullopt, .spacingY = std::nullopt};
    if (difficulty == 2) return {.cards = 9, .columns = 3, .cell = 120, .spacingX = std::nullopt, .spacingY = std::nullopt};
    return {.cards = 12, .columns = std::nullopt, .cell = 102, .spacingX = 15, .spacingY = 5};
}

// The two draws are independent, so both copies may lie at the same index.
MatchingPair MatchingRules::DrawPair(int cards) {
    MatchingPair pair;
    pair.cardB = engine::Random::Range(0, cards);
    pair.cardA = engine::Random::Range(0, cards);
    return pair;
}

float MatchingRules::DrawAngle() { return static_cast<float>(engine::Random::Range(0, 360)); }

float MatchingRules::DrawScale(float low, float high) { return engine::Random::Range(low, high); }

}  // namespace game
