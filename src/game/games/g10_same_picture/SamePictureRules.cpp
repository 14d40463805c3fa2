/*
 * Maps a difficulty to its board layout and draws the sample's card.
 */
#include "game/games/g10_same_picture/SamePictureRules.h"

#include "engine/core/Random.h"

namespace game {

SamePictureLayout SamePictureRules::ForDifficulty(int difficulty) {
    if (difficulty == 1) return {.time = 20, .cards = 9, .cell = 150, .columns = 3, .spacing = std::nullopt};
    // Columns stay unset, so the template's count applies.
    if (difficulty == 2) return {.time = 15, .cards = 16, .cell = 115, .columns = std::nullopt, .spacing = 6};
    return {.time = 10, .cards = 30, .cell = 90, .columns = 6, .spacing = 5};
}

// The upper bound is excluded: 9 cards give 0 to 8.
int SamePictureRules::DrawSample(int cards) { return engine::Random::Range(0, cards); }

}  // namespace game
