#pragma once
// The rule of each puzzle family, decided from the model alone: which figure completes the
// cells a question shows. The generator keeps a puzzle only if exactly one of its answers
// fits, which is what makes every shipped puzzle unambiguous.
#include "content/shapes/Figure.h"
#include "game/games/g00_picture_sequences/Puzzle.h"

namespace game {

// True when candidate completes puzzle.cells under the rule of puzzle.family. Cells that do
// not follow the family's rule (or leave it open) are completed by nothing.
bool Fits(const Puzzle& puzzle, const Figure& candidate);

}  // namespace game
