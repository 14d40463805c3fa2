#pragma once
// One drawn element of a picture-sequence puzzle: a cell of the sequence or one answer.
// Every attribute is a small integer so that rules compare exactly, never within a tolerance.
#include <cstdint>
#include <string>

namespace content {

enum class ShapeKind : uint8_t { Circle, Square, Triangle, Diamond, Star, Hexagon, Arrow, Cross, HalfDisc, Drop };
inline constexpr int kShapeKindCount = 10;

enum class FillStyle : uint8_t { Solid, Hollow };

// Anchors of the position family: the corners and edge midpoints of a square frame,
// clockwise from the top-left corner.
inline constexpr int kPositionCount = 8;
inline constexpr int kNoPosition = -1;

struct Figure {
    ShapeKind shape = ShapeKind::Circle;
    int colour = 0;         // index into PuzzlePalette's figure colours
    int size = 100;         // percent of the standard size for the layout
    int rotation = 0;       // degrees clockwise; 0 points up
    int count = 1;          // copies drawn in the cell, 1..9
    int position = kNoPosition;  // kNoPosition: centred; 0..7: anchor on a square frame
    FillStyle fill = FillStyle::Solid;

    bool operator==(const Figure&) const = default;
};

// The attributes that a rule can vary and a wrong answer can break.
enum class Attribute : uint8_t { Shape, Colour, Size, Rotation, Count, Position, Fill };
inline constexpr int kAttributeCount = 7;

// Turning by this many degrees maps the shape onto itself (360 for shapes without symmetry,
// 1 for the circle, whose rotation never shows).
int SymmetryDegrees(ShapeKind shape);
// Rotation in [0, SymmetryDegrees): two figures of one shape look alike when these agree.
int CanonicalRotation(const Figure& figure);
// The attribute's value as rules compare it (rotation canonical, enums as integers).
int AttributeValue(const Figure& figure, Attribute attribute);
// True when the two figures would be drawn identically.
bool SameLook(const Figure& a, const Figure& b);
// How many attributes tell the two figures apart, rotation counted only when it shows.
int DifferingAttributes(const Figure& a, const Figure& b);

const char* ShapeName(ShapeKind shape);
const char* AttributeName(Attribute attribute);
std::string Describe(const Figure& figure);

}  // namespace content
