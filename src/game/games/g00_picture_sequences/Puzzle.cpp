/*
 * Gives each puzzle family the short word used in duplicate keys and warnings; the switch has no
 * default, so compilers can warn when a new family lacks a case.
 */
#include "game/games/g00_picture_sequences/Puzzle.h"

namespace game {

using namespace content;

const char* FamilyName(PuzzleFamily family) {
    switch (family) {
        case PuzzleFamily::Rotation: return "rotation";
        case PuzzleFamily::Count: return "count";
        case PuzzleFamily::Size: return "size";
        case PuzzleFamily::Cycle: return "cycle";
        case PuzzleFamily::Matrix: return "matrix";
        case PuzzleFamily::Position: return "position";
        case PuzzleFamily::RotationColour: return "rotation-colour";
    }
    return "?";
}

}  // namespace game
