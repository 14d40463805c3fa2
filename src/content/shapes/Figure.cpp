/*
 * Compares figures by what shows on screen. Rotation is the one attribute that needs work:
 * SymmetryDegrees says how far a shape turns before it looks the same, CanonicalRotation reduces
 * an angle to that range, and AttributeValue, SameLook and DifferingAttributes use the result. The
 * remaining functions turn shapes, attributes and whole figures into text.
 */
#include "content/shapes/Figure.h"

namespace content {
namespace {

// In C++ the remainder takes the sign of value, so -90 % 360 is -90 and becomes 270 here. The
// modulus must be above zero.
int PositiveModulo(int value, int modulus) {
    int r = value % modulus;
    return r < 0 ? r + modulus : r;
}

}  // namespace

int SymmetryDegrees(ShapeKind shape) {
    switch (shape) {
        // Any whole number of degrees is a multiple of 1, so a circle's rotation reduces to 0.
        case ShapeKind::Circle: return 1;
        case ShapeKind::Square: return 90;
        case ShapeKind::Triangle: return 120;
        case ShapeKind::Diamond: return 180;
        case ShapeKind::Star: return 72;
        case ShapeKind::Hexagon: return 60;
        case ShapeKind::Cross: return 90;
        case ShapeKind::Arrow:
        case ShapeKind::HalfDisc:
        case ShapeKind::Drop: return 360;
    }
    return 360;
}

// A square turned by 135 gives 45, a triangle turned by -30 gives 90.
int CanonicalRotation(const Figure& figure) {
    return PositiveModulo(figure.rotation, SymmetryDegrees(figure.shape));
}

int AttributeValue(const Figure& figure, Attribute attribute) {
    switch (attribute) {
        case Attribute::Shape: return static_cast<int>(figure.shape);
        case Attribute::Colour: return figure.colour;
        case Attribute::Size: return figure.size;
        case Attribute::Rotation: return CanonicalRotation(figure);
        case Attribute::Count: return figure.count;
        case Attribute::Position: return figure.position;
        case Attribute::Fill: return static_cast<int>(figure.fill);
    }
    return 0;
}

// Unlike operator==, this takes two squares at 0 and 90 degrees as the same.
bool SameLook(const Figure& a, const Figure& b) {
    return a.shape == b.shape && a.colour == b.colour && a.size == b.size && a.count == b.count &&
           a.position == b.position && a.fill == b.fill && CanonicalRotation(a) == CanonicalRotation(b);
}

int DifferingAttributes(const Figure& a, const Figure& b) {
    int differing = 0;
    differing += a.shape != b.shape;
    differing += a.colour != b.colour;
    differing += a.size != b.size;
    differing += a.count != b.count;
    differing += a.position != b.position;
    differing += a.fill != b.fill;
    // With one shape, rotation differs only if it shows. Between two shapes a turned copy is
    // a second change unless neither shape can show its rotation.
    if (a.shape == b.shape) {
        differing += CanonicalRotation(a) != CanonicalRotation(b);
    } else if (SymmetryDegrees(a.shape) > 1 && SymmetryDegrees(b.shape) > 1) {
        // Two shapes may have different symmetries, so the angles are compared over a full turn.
        // An arrow at 0 against a square at 90 counts 2, shape and rotation; against a circle at
        // 90 it counts 1.
        differing += PositiveModulo(a.rotation, 360) != PositiveModulo(b.rotation, 360);
    }
    return differing;
}

const char* ShapeName(ShapeKind shape) {
    switch (shape) {
        case ShapeKind::Circle: return "circle";
        case ShapeKind::Square: return "square";
        case ShapeKind::Triangle: return "triangle";
        case ShapeKind::Diamond: return "diamond";
        case ShapeKind::Star: return "star";
        case ShapeKind::Hexagon: return "hexagon";
        case ShapeKind::Arrow: return "arrow";
        case ShapeKind::Cross: return "cross";
        case ShapeKind::HalfDisc: return "half-disc";
        case ShapeKind::Drop: return "drop";
    }
    return "?";
}

const char* AttributeName(Attribute attribute) {
    switch (attribute) {
        case Attribute::Shape: return "shape";
        case Attribute::Colour: return "colour";
        case Attribute::Size: return "size";
        case Attribute::Rotation: return "rotation";
        case Attribute::Count: return "count";
        case Attribute::Position: return "position";
        case Attribute::Fill: return "fill";
    }
    return "?";
}

// Gives the rotation as stored, not reduced, and leaves out a centred position and a solid fill,
// as in "2x arrow colour 3 size 100 rot 90 at 4".
std::string Describe(const Figure& f) {
    std::string text = std::to_string(f.count) + "x " + ShapeName(f.shape) + " colour " + std::to_string(f.colour) +
                       " size " + std::to_string(f.size) + " rot " + std::to_string(f.rotation);
    if (f.position != kNoPosition) text += " at " + std::to_string(f.position);
    if (f.fill == FillStyle::Hollow) text += " hollow";
    return text;
}

}  // namespace content
