#pragma once
// Builds the picture-sequence puzzles of game 0. The same seed always yields the same
// puzzles, so the game ships one stable set by using kPuzzleSeed.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/games/g00_picture_sequences/Puzzle.h"

namespace game {

inline constexpr uint64_t kPuzzleSeed = 0xC0617F1005EDULL;
inline constexpr int kPuzzleCount = 48;

// kPuzzleCount puzzles named "seq00".."seq47", families interleaved. Every puzzle passed
// FindPuzzleFault; one that did not was built again.
std::vector<Puzzle> GeneratePuzzles(uint64_t seed);

// Why the puzzle must not be shown, or nullopt when it is sound: the right answer fits and
// no other does, each wrong answer changes exactly one attribute of the right one, the six
// look different, and every colour difference is one a colour-blind player can see.
std::optional<std::string> FindPuzzleFault(const Puzzle& puzzle);

}  // namespace game
