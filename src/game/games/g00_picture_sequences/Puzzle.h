#pragma once
// A picture-sequence puzzle: the cells the question shows and six answers, the first of
// which ("1") is the one that completes it.
#include <array>
#include <string>
#include <vector>

#include "content/shapes/Figure.h"

namespace game {

using content::Attribute;
using content::Figure;
using content::FillStyle;
using content::ShapeKind;

enum class PuzzleFamily : uint8_t {
    Rotation,        // a figure turns by a fixed angle each step
    Count,           // the number of copies grows or shrinks by a fixed step
    Size,            // the figure grows or shrinks by a fixed step
    Cycle,           // the figures repeat in a short cycle (A B C A B ?)
    Matrix,          // 3 x 3 grid, rows and columns each follow a rule; bottom-right missing
    Position,        // a marker walks round a square frame by a fixed number of anchors
    RotationColour,  // a figure turns by a fixed angle while its colour cycles
};

// Easy plays the families of one simple rule, hard those that combine rules or read a
// grid, normal all of them.
constexpr bool IsCompositeFamily(PuzzleFamily family) {
    return family == PuzzleFamily::Matrix || family == PuzzleFamily::Position || family == PuzzleFamily::RotationColour;
}
constexpr bool PlayedAtDifficulty(PuzzleFamily family, int difficulty) {
    if (difficulty == 1) return !IsCompositeFamily(family);
    if (difficulty == 2) return true;
    return IsCompositeFamily(family);
}

inline constexpr int kAnswerCount = 6;
// The matrix shows eight cells, row by row; the ninth (bottom-right) is the question.
inline constexpr int kMatrixSide = 3;

struct Puzzle {
    std::string name;  // "seq00", "seq01", ...: the resource folder of its answers
    PuzzleFamily family = PuzzleFamily::Rotation;
    std::vector<Figure> cells;  // shown in reading order; the missing one comes after them
    std::array<Figure, kAnswerCount> answers;  // answers[0] is the right one, drawn as "1"
};

const char* FamilyName(PuzzleFamily family);

}  // namespace game
