// Sections: helpers - wrong-answer variants - one builder per family - checking - the set.
#include "game/games/g00_picture_sequences/PuzzleGenerator.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "game/games/g00_picture_sequences/PuzzlePalette.h"
#include "game/games/g00_picture_sequences/PuzzleRules.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {

using namespace content;
namespace {

using Rng = engine::Pcg32;
using S = ShapeKind;

// The widest ranges FindPuzzleFault accepts. BuildSize and BuildCount also hold their tempting
// answers inside them, BuildSize with a tighter top of 120.
constexpr int kMinSize = 20, kMaxSize = 170;
constexpr int kMaxCount = 9;
// Applies to the families other than Matrix, whose builders show four or five cells.
constexpr int kMaxShownCells = 6;

// ---- helpers -------------------------------------------------------------------------

template <class T>
void Shuffle(std::vector<T>& items, Rng& rng) {
    // Walks from the last item down and swaps each with one at or before it. Range leaves out its
    // upper end, so i + 1 lets an item stay where it is.
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) std::swap(items[i], items[rng.Range(0, i + 1)]);
}

template <class T>
T Pick(const std::vector<T>& items, Rng& rng) {
    // The list must not be empty. A value listed several times is drawn that much more often,
    // which is how the builders weight their choices.
    return items[rng.Range(0, static_cast<int>(items.size()))];
}

int Normalise360(int degrees) {
    // The remainder keeps the sign of the degrees in C++: -45 stays -45 and becomes 315 below,
    // while 405 becomes 45.
    int r = degrees % 360;
    return r < 0 ? r + 360 : r;
}

bool DistinguishableFromAll(int colour, const std::vector<int>& others) {
    // True for an empty list, so the first colour PickColours looks at is accepted.
    return std::all_of(others.begin(), others.end(), [&](int o) { return PuzzlePalette::Distinguishable(colour, o); });
}

// n colours that can all be told apart, or fewer if the palette has no such set.
std::vector<int> PickColours(Rng& rng, int n) {
    std::vector<int> order;
    for (int c = 0; c < PuzzlePalette::kFigureColourCount; ++c) order.push_back(c);
    Shuffle(order, rng);
    std::vector<int> chosen;
    // Takes colours greedily in shuffled order and never takes one back, so an early choice can
    // shut out later ones. Builders that need several colours test the size of the result and give
    // up the attempt when it is short.
    for (int c : order)
        if (static_cast<int>(chosen.size()) < n && DistinguishableFromAll(c, chosen)) chosen.push_back(c);
    return chosen;
}

std::optional<int> PickOtherColour(Rng& rng, const std::vector<int>& used) {
    std::vector<int> options;
    for (int c = 0; c < PuzzlePalette::kFigureColourCount; ++c)
        if (DistinguishableFromAll(c, used)) options.push_back(c);
    // No colour stands apart from all those in use; callers then simply go without a colour
    // variant.
    if (options.empty()) return std::nullopt;
    return Pick(options, rng);
}

std::vector<ShapeKind> PickShapes(Rng& rng, std::vector<ShapeKind> from, int n) {
    // Works on its own copy of the list. The shapes come out distinct as long as the list has no
    // repeats, and there are fewer than n if the list is shorter.
    Shuffle(from, rng);
    from.resize(std::min<size_t>(from.size(), n));
    return from;
}

// Range gives 0 to 3, so one figure in four is hollow.
FillStyle MostlySolid(Rng& rng) { return rng.Range(0, 4) == 0 ? FillStyle::Hollow : FillStyle::Solid; }

std::vector<int> ColoursOf(const std::vector<Figure>& figures) {
    std::vector<int> colours;
    for (const Figure& f : figures)
        if (std::find(colours.begin(), colours.end(), f.colour) == colours.end()) colours.push_back(f.colour);
    return colours;
}

// ---- wrong-answer variants -------------------------------------------------------------
// Each variant changes exactly one attribute of the right answer.

Figure With(Figure f, Attribute attribute, int value) {
    // The value is an int for every attribute, and shape and fill are cast back from it. Only the
    // rotation is brought into range here; a position must already be wrapped, and sizes and
    // counts are left for FindPuzzleFault to check.
    switch (attribute) {
        case Attribute::Shape: f.shape = static_cast<ShapeKind>(value); break;
        case Attribute::Colour: f.colour = value; break;
        case Attribute::Size: f.size = value; break;
        case Attribute::Rotation: f.rotation = Normalise360(value); break;
        case Attribute::Count: f.count = value; break;
        case Attribute::Position: f.position = value; break;
        case Attribute::Fill: f.fill = static_cast<FillStyle>(value); break;
    }
    return f;
}

// Variants that break attributes the family's rule keeps constant: they catch a player who
// follows the rule but not the rest of the picture.
struct SideVariants {
    // Size and rotation start off because some families use them as their rule. A builder turns
    // them on only where its rule leaves them alone.
    bool colour = true, shape = true, fill = true, size = false, rotation = false;
    std::vector<ShapeKind> shapes;  // shapes a wrong-shape answer may take
};

std::vector<Figure> MakeSideVariants(const Figure& right, const SideVariants& side, const std::vector<int>& usedColours,
                                     Rng& rng) {
    // Yields at most five figures. A variant without a candidate, such as a colour distinct from
    // all the used ones, is left out, and FillAnswers makes up the number from the rule variants
    // if it can. The used colours should cover all the cells, so that the new colour cannot be
    // mistaken for a shown one.
    std::vector<Figure> out;
    if (side.colour)
        if (auto c = PickOtherColour(rng, usedColours)) out.push_back(With(right, Attribute::Colour, *c));
    if (side.shape) {
        std::vector<ShapeKind> shapes;
        for (ShapeKind s : side.shapes)
            if (s != right.shape) shapes.push_back(s);
        if (!shapes.empty()) out.push_back(With(right, Attribute::Shape, static_cast<int>(Pick(shapes, rng))));
    }
    // The number is cast back to FillStyle in With, so it depends on the order of that enum's
    // values.
    if (side.fill)
        out.push_back(With(right, Attribute::Fill, right.fill == FillStyle::Solid ? 1 : 0));
    if (side.size) {
        // Moves towards the middle of the range: 90 becomes 55 and 80 becomes 115, both far enough
        // from the original to notice and within the allowed sizes.
        out.push_back(With(right, Attribute::Size, right.size >= 90 ? right.size - 35 : right.size + 35));
    }
    // A hexagon turned by half its symmetry barely changes; only clearer turns are offered.
    if (side.rotation && SymmetryDegrees(right.shape) >= 72)
        out.push_back(With(right, Attribute::Rotation, right.rotation + SymmetryDegrees(right.shape) / 2));
    return out;
}

// Picks five wrong answers: up to rulePicks that break the rule's own attribute (the
// tempting ones), the rest from the side variants, all looking different.
bool FillAnswers(Puzzle& puzzle, const Figure& right, std::vector<Figure> ruleVariants, std::vector<Figure> sideVariants,
                 int rulePicks, Rng& rng) {
    Shuffle(ruleVariants, rng);
    Shuffle(sideVariants, rng);
    std::vector<Figure> chosen{right};
    // The right answer is already in the list, so a candidate that looks like it is refused along
    // with repeats of the wrong ones. This is why builders may offer the same variant twice.
    auto take = [&](const Figure& f) {
        if (static_cast<int>(chosen.size()) >= kAnswerCount) return;
        for (const Figure& c : chosen)
            if (SameLook(c, f)) return;
        chosen.push_back(f);
    };
    // The right answer counts in the size: with rulePicks 3, figures are taken until the list
    // holds 4, that is the right one and three that break the rule.
    for (const Figure& f : ruleVariants)
        if (static_cast<int>(chosen.size()) <= rulePicks) take(f);
    for (const Figure& f : sideVariants) take(f);
    // A second pass over the rule variants fills the places the side variants could not. Those
    // taken before are refused as lookalikes.
    for (const Figure& f : ruleVariants) take(f);
    // Too few different answers: the builder reports failure and GeneratePuzzles starts the puzzle
    // again.
    if (static_cast<int>(chosen.size()) != kAnswerCount) return false;
    std::vector<Figure> wrong(chosen.begin() + 1, chosen.end());
    // The list still has the rule breakers in front; without this shuffle they would always get
    // the lowest answer numbers after 1.
    Shuffle(wrong, rng);
    puzzle.answers[0] = right;
    std::copy(wrong.begin(), wrong.end(), puzzle.answers.begin() + 1);
    return true;
}

// ---- one builder per family ------------------------------------------------------------

const std::vector<ShapeKind> kTurningShapes{S::Arrow, S::Arrow, S::HalfDisc, S::Drop};
// Used where the figure itself does not turn from cell to cell, so shapes that look the same after
// a turn are welcome.
const std::vector<ShapeKind> kPlainShapes{S::Circle, S::Square, S::Triangle, S::Diamond,
                                          S::Star,   S::Hexagon, S::Cross,   S::Drop};

bool BuildRotation(Puzzle& p, Rng& rng) {
    Figure base;
    base.shape = Pick(kTurningShapes, rng);
    base.colour = Pick(PickColours(rng, 1), rng);
    base.fill = MostlySolid(rng);
    // Repeats are weights: of nine entries, 45 and 90 have three each, and -45, -90 and 135 one
    // each.
    int step = Pick(std::vector<int>{45, 90, 45, 90, -45, -90, 45, 90, 135}, rng);
    int start = 45 * rng.Range(0, 8);
    const int shown = 5;
    // Start 315 with step 90 shows 315, 45, 135, 225, 315, and the answer is 45, since With wraps
    // each angle.
    for (int i = 0; i < shown; ++i) p.cells.push_back(With(base, Attribute::Rotation, start + i * step));
    Figure right = With(base, Attribute::Rotation, start + shown * step);

    std::vector<Figure> rule;
    // Some turns coincide, as 45 and step do when the step is 45; FillAnswers keeps one of them.
    for (int delta : {45, -45, 180, 90, -90, -step, step}) rule.push_back(With(right, Attribute::Rotation, right.rotation + delta));
    SideVariants side;
    side.shapes = {S::Arrow, S::HalfDisc, S::Drop};
    return FillAnswers(p, right, rule, MakeSideVariants(right, side, ColoursOf(p.cells), rng), rng.Range(3, 5), rng);
}

bool BuildCount(Puzzle& p, Rng& rng) {
    Figure base;
    base.shape = Pick(std::vector<ShapeKind>{S::Circle, S::Circle, S::Circle, S::Star, S::Square, S::Hexagon, S::Triangle,
                                             S::Diamond, S::Drop},
                      rng);
    base.colour = Pick(PickColours(rng, 1), rng);
    int step = Pick(std::vector<int>{1, 1, 1, 2, -1, -1, -2}, rng);
    // Steps of two get four cells, because a fifth would need a span of 10 and the counts only run
    // from 1 to 9.
    int shown = std::abs(step) == 2 ? 4 : rng.Range(4, 6);
    // All shown counts and the answer stay within 1..kMaxCount.
    int lowStart = step > 0 ? 1 : 1 - step * shown;
    // Step 2 leaves a single start: 1, 3, 5, 7 and the answer 9. Step -1 with five cells starts
    // between 6 and 9; from 6 it shows 6, 5, 4, 3, 2 and the answer is 1.
    int highStart = step > 0 ? kMaxCount - step * shown : kMaxCount;
    int start = rng.Range(lowStart, highStart + 1);
    for (int i = 0; i < shown; ++i) p.cells.push_back(With(base, Attribute::Count, start + i * step));
    Figure right = With(base, Attribute::Count, start + shown * step);

    std::vector<Figure> rule;
    // Near the ends some counts drop out: for an answer of 9, the counts 10 and 11 are never
    // offered.
    for (int delta : {1, -1, 2, -2, -step})
        if (int c = right.count + delta; c >= 1 && c <= kMaxCount) rule.push_back(With(right, Attribute::Count, c));
    SideVariants side;
    side.size = true;
    side.rotation = true;
    side.shapes = kPlainShapes;
    return FillAnswers(p, right, rule, MakeSideVariants(right, side, ColoursOf(p.cells), rng), 3, rng);
}

bool BuildSize(Puzzle& p, Rng& rng) {
    Figure base;
    base.shape = Pick(kPlainShapes, rng);
    base.colour = Pick(PickColours(rng, 1), rng);
    base.fill = MostlySolid(rng);
    int step = Pick(std::vector<int>{15, 12, -15, -12}, rng);
    // Four steps of 15 and five of 12 both span 60, so either way the sizes run from smallest to
    // smallest + 60.
    int shown = std::abs(step) == 15 ? 4 : 5;
    int smallest = 36 + rng.Range(0, 3) * 4;
    // A shrinking row starts 60 above smallest and its answer is smallest itself: 36 with step -15
    // shows 96, 81, 66, 51 and asks for 36.
    int start = step > 0 ? smallest : smallest - step * shown;
    for (int i = 0; i < shown; ++i) p.cells.push_back(With(base, Attribute::Size, start + i * step));
    Figure right = With(base, Attribute::Size, start + shown * step);

    std::vector<Figure> rule;
    // The extremes are 104 + 15 = 119 and 36 - 15 = 21, so with these steps all three sizes pass
    // the test. Changing the steps or the smallest size can make some drop out.
    for (int delta : {step, -step, -2 * step})
        if (int s = right.size + delta; s >= kMinSize && s <= 120) rule.push_back(With(right, Attribute::Size, s));
    SideVariants side;
    side.rotation = true;
    side.shapes = kPlainShapes;
    return FillAnswers(p, right, rule, MakeSideVariants(right, side, ColoursOf(p.cells), rng), 2, rng);
}

bool BuildCycle(Puzzle& p, Rng& rng) {
    const int period = rng.Range(3, 5);
    const int shown = 5;
    const bool colourCycles = rng.Range(0, 2) == 0;
    std::vector<ShapeKind> shapes = PickShapes(rng, {S::Circle, S::Square, S::Triangle, S::Diamond, S::Star, S::Hexagon, S::Cross}, period);
    std::vector<int> colours = PickColours(rng, colourCycles ? period : 1);
    // The loop below reads one colour per member when colours cycle, so a short palette pick must
    // end the attempt here.
    if (static_cast<int>(colours.size()) < (colourCycles ? period : 1)) return false;
    FillStyle fill = MostlySolid(rng);

    std::vector<Figure> elements;
    for (int i = 0; i < period; ++i) {
        Figure f;
        f.shape = shapes[i];
        f.colour = colours[colourCycles ? i : 0];
        f.fill = fill;
        elements.push_back(f);
    }
    for (int i = 0; i < shown; ++i) p.cells.push_back(elements[i % period]);
    // Five cells are shown, so the answer is member 5 % period: a cycle of three reads A B C A B
    // and asks for C, one of four reads A B C D A and asks for B.
    Figure right = elements[shown % period];

    // The tempting wrong answers borrow from the other members of the cycle.
    std::vector<Figure> rule;
    // Only one attribute is borrowed at a time. When shapes and colours both cycle, a whole other
    // member would differ from the answer in two ways, which FindPuzzleFault rejects.
    for (const Figure& e : elements) {
        if (e.shape != right.shape) rule.push_back(With(right, Attribute::Shape, static_cast<int>(e.shape)));
        if (e.colour != right.colour) rule.push_back(With(right, Attribute::Colour, e.colour));
    }
    SideVariants side;
    side.size = true;
    side.shapes = {S::Circle, S::Square, S::Triangle, S::Diamond, S::Star, S::Hexagon, S::Cross, S::Drop};
    // The shapes of the cycle already serve as rule variants, so the side variant brings in one
    // the player has not seen.
    std::erase_if(side.shapes, [&](ShapeKind s) { return std::find(shapes.begin(), shapes.end(), s) != shapes.end(); });
    return FillAnswers(p, right, rule, MakeSideVariants(right, side, ColoursOf(p.cells), rng), 3, rng);
}

// Matrix: two attributes vary, each by row, by column or as a Latin square, the rest stay
// the same. Row r, column c of a Latin square holds value (r * twist + c) mod 3.
enum class Layout { ByRow, ByColumn, Latin };

// With twist 1 the Latin rows are 0 1 2, 1 2 0, 2 0 1, and with twist 2 they are 0 1 2, 2 0 1, 1 2
// 0. The twist must be 1 or 2; a multiple of 3 would make all rows equal.
int MatrixIndex(Layout layout, int row, int column, int twist) {
    switch (layout) {
        case Layout::ByRow: return row;
        case Layout::ByColumn: return column;
        case Layout::Latin: return (row * twist + column) % 3;
    }
    return 0;
}

bool BuildMatrix(Puzzle& p, Rng& rng) {
    struct Plan {
        Attribute first;
        Layout firstLayout;
        Attribute second;
        Layout secondLayout;
    };
    // Every plan varies the shape and one other attribute, and no plan lays both out by row or
    // both by column, which would repeat the same figure three times. Keep both properties when
    // adding a plan.
    static const std::vector<Plan> plans{
        {Attribute::Shape, Layout::ByColumn, Attribute::Colour, Layout::ByRow},
        {Attribute::Shape, Layout::Latin, Attribute::Colour, Layout::ByRow},
        {Attribute::Shape, Layout::ByRow, Attribute::Count, Layout::ByColumn},
        {Attribute::Colour, Layout::Latin, Attribute::Shape, Layout::ByColumn},
        {Attribute::Shape, Layout::ByRow, Attribute::Size, Layout::ByColumn},
        {Attribute::Count, Layout::Latin, Attribute::Shape, Layout::ByRow},
        {Attribute::Shape, Layout::Latin, Attribute::Colour, Layout::Latin},
        {Attribute::Shape, Layout::Latin, Attribute::Count, Layout::ByColumn},
    };
    const Plan plan = Pick(plans, rng);

    std::vector<ShapeKind> shapes =
        PickShapes(rng, {S::Circle, S::Square, S::Triangle, S::Diamond, S::Star, S::Hexagon, S::Cross, S::Drop}, 3);
    std::vector<int> colours = PickColours(rng, 3);
    // Three colours are required even by plans that keep the colour constant and use just the
    // first.
    if (colours.size() < 3) return false;
    std::vector<int> counts{1, 2, 3};
    std::vector<int> sizes{50, 75, 100};
    // Range gives 0 or 1, so half the time the values fall instead of rise.
    if (rng.Range(0, 2)) std::reverse(counts.begin(), counts.end());
    if (rng.Range(0, 2)) std::reverse(sizes.begin(), sizes.end());

    // Turns an index from 0 to 2 into the value With expects for that attribute.
    auto valueOf = [&](Attribute a, int index) {
        switch (a) {
            case Attribute::Shape: return static_cast<int>(shapes[index]);
            case Attribute::Colour: return colours[index];
            case Attribute::Count: return counts[index];
            case Attribute::Size: return sizes[index];
            default: return 0;
        }
    };
    Figure base;
    base.shape = shapes[0];
    base.colour = colours[0];
    base.size = plan.first == Attribute::Count || plan.second == Attribute::Count ? 100 : 90;
    // Two Latin squares must not twist alike, or their attributes would move in lockstep.
    const int firstTwist = rng.Range(1, 3);
    // 3 - firstTwist swaps 1 and 2. With opposite twists each pair of values appears exactly once
    // among the nine cells.
    const int secondTwist = plan.firstLayout == Layout::Latin && plan.secondLayout == Layout::Latin ? 3 - firstTwist : rng.Range(1, 3);

    Figure right;
    for (int row = 0; row < kMatrixSide; ++row) {
        for (int column = 0; column < kMatrixSide; ++column) {
            Figure f = With(base, plan.first, valueOf(plan.first, MatrixIndex(plan.firstLayout, row, column, firstTwist)));
            f = With(f, plan.second, valueOf(plan.second, MatrixIndex(plan.secondLayout, row, column, secondTwist)));
            // The last cell becomes the answer, and the other eight are stored row by row.
            if (row == 2 && column == 2) right = f;
            else p.cells.push_back(f);
        }
    }

    std::vector<Figure> rule;
    // Each of the two varying attributes offers its two other values, which makes four tempting
    // answers that each break one rule.
    for (Attribute a : {plan.first, plan.second})
        for (int i = 0; i < 3; ++i)
            if (int v = valueOf(a, i); v != AttributeValue(right, a)) rule.push_back(With(right, a, v));
    SideVariants side;
    auto varies = [&](Attribute a) { return plan.first == a || plan.second == a; };
    side.colour = !varies(Attribute::Colour);
    // Only the plans of shape and colour reach this with true; their size is 90, so the variant is
    // 55.
    side.size = !varies(Attribute::Size) && !varies(Attribute::Count);
    side.shapes = {S::Circle, S::Square, S::Triangle, S::Diamond, S::Star, S::Hexagon, S::Cross, S::Drop};
    // Shapes from the grid are rule variants already, so the side variant takes one from outside
    // it.
    std::erase_if(side.shapes, [&](ShapeKind s) { return std::find(shapes.begin(), shapes.end(), s) != shapes.end(); });
    std::vector<Figure> sideVariants = MakeSideVariants(right, side, ColoursOf(p.cells), rng);
    if (varies(Attribute::Colour))
        if (auto c = PickOtherColour(rng, ColoursOf(p.cells))) sideVariants.push_back(With(right, Attribute::Colour, *c));
    return FillAnswers(p, right, rule, sideVariants, rng.Range(3, 5), rng);
}

bool BuildPosition(Puzzle& p, Rng& rng) {
    Figure base;
    base.shape = Pick(std::vector<ShapeKind>{S::Circle, S::Circle, S::Star, S::Square, S::Triangle, S::Diamond, S::Hexagon}, rng);
    base.colour = Pick(PickColours(rng, 1), rng);
    int step = Pick(std::vector<int>{1, 1, 2, 3, -1, -2}, rng);
    int start = rng.Range(0, kPositionCount);
    const int shown = 5;
    // Wraps in both directions: the first remainder may be negative, adding the count lifts it
    // above zero, and the second brings it back below the count.
    auto at = [](int position) { return ((position % kPositionCount) + kPositionCount) % kPositionCount; };
    for (int i = 0; i < shown; ++i) p.cells.push_back(With(base, Attribute::Position, at(start + i * step)));
    base.position = at(start + shown * step);
    const Figure right = base;

    std::vector<Figure> rule;
    // Positions are wrapped before they are stored, as With does not do it. With step 1 the
    // entries for step and -step repeat 1 and -1, and FillAnswers drops the copies.
    for (int delta : {1, -1, 4, -step, step, 2, -2}) rule.push_back(With(right, Attribute::Position, at(right.position + delta)));
    SideVariants side;
    side.size = true;
    side.shapes = {S::Circle, S::Star, S::Square, S::Triangle, S::Diamond, S::Hexagon};
    return FillAnswers(p, right, rule, MakeSideVariants(right, side, ColoursOf(p.cells), rng), 3, rng);
}

bool BuildRotationColour(Puzzle& p, Rng& rng) {
    Figure base;
    base.shape = Pick(kTurningShapes, rng);
    const int period = rng.Range(2, 4);
    std::vector<int> colours = PickColours(rng, period);
    if (static_cast<int>(colours.size()) < period) return false;
    int step = Pick(std::vector<int>{45, 90, -45, -90}, rng);
    int start = 45 * rng.Range(0, 8);
    const int shown = 5;
    for (int i = 0; i < shown; ++i) {
        Figure f = With(base, Attribute::Rotation, start + i * step);
        // Angle and colour advance together but repeat at their own pace. With three colours the
        // cells use 0, 1, 2, 0, 1 and the answer 2; with two they use 0, 1, 0, 1, 0 and the answer
        // 1.
        p.cells.push_back(With(f, Attribute::Colour, colours[i % period]));
    }
    Figure right = With(With(base, Attribute::Rotation, start + shown * step), Attribute::Colour, colours[shown % period]);

    std::vector<Figure> rule;
    // Keeps the right angle with another colour of the cycle, while the next loop keeps the right
    // colour with another angle, so each wrong answer breaks one of the two rules.
    for (int c : colours)
        if (c != right.colour) rule.push_back(With(right, Attribute::Colour, c));
    for (int delta : {45, -45, 180, -step}) rule.push_back(With(right, Attribute::Rotation, right.rotation + delta));
    SideVariants side;
    side.shapes = {S::Arrow, S::HalfDisc, S::Drop};
    return FillAnswers(p, right, rule, MakeSideVariants(right, side, ColoursOf(p.cells), rng), 4, rng);
}

bool Build(PuzzleFamily family, Puzzle& p, Rng& rng) {
    // Set before building, because FindPuzzleFault and Key read the family. A false result can
    // leave cells half filled, so the caller must discard the puzzle.
    p.family = family;
    p.cells.clear();
    switch (family) {
        case PuzzleFamily::Rotation: return BuildRotation(p, rng);
        case PuzzleFamily::Count: return BuildCount(p, rng);
        case PuzzleFamily::Size: return BuildSize(p, rng);
        case PuzzleFamily::Cycle: return BuildCycle(p, rng);
        case PuzzleFamily::Matrix: return BuildMatrix(p, rng);
        case PuzzleFamily::Position: return BuildPosition(p, rng);
        case PuzzleFamily::RotationColour: return BuildRotationColour(p, rng);
    }
    return false;
}

// ---- checking --------------------------------------------------------------------------

std::optional<std::string> FigureRangeFault(const Figure& f, bool positioned) {
    if (static_cast<int>(f.shape) >= kShapeKindCount) return "unknown shape";
    if (f.colour < 0 || f.colour >= PuzzlePalette::kFigureColourCount) return "colour out of the palette";
    if (f.size < kMinSize || f.size > kMaxSize) return "size out of range";
    if (f.count < 1 || f.count > kMaxCount) return "count out of range";
    // Position puzzles need a place on the frame in each figure; in all other families a figure
    // must have none.
    if (positioned ? (f.position < 0 || f.position >= kPositionCount) : f.position != kNoPosition)
        return "position does not match the family";
    return std::nullopt;
}

// Cells and answers in one key, so that two equal puzzles are caught.
std::string Key(const Puzzle& p) {
    std::string key = FamilyName(p.family);
    // Appended piece by piece: `"|" + Describe(f)` trips a false -Wrestrict in GCC 12.
    for (const Figure& f : p.cells) key.append("|").append(Describe(f));
    // Only the right answer joins the key: two puzzles with the same cells and solution count as
    // equal even when their wrong answers differ.
    return key.append("=").append(Describe(p.answers[0]));
}

// Interleaves the families so that neighbouring names differ in kind.
std::vector<PuzzleFamily> Schedule() {
    std::vector<std::pair<PuzzleFamily, int>> quota{
        {PuzzleFamily::Rotation, 8}, {PuzzleFamily::Count, 7},    {PuzzleFamily::Size, 6},
        {PuzzleFamily::Cycle, 8},    {PuzzleFamily::Matrix, 9},   {PuzzleFamily::Position, 5},
        {PuzzleFamily::RotationColour, 5},
    };
    std::vector<PuzzleFamily> order;
    // Each round takes one puzzle from every family with quota left. The quotas add up to 48 and
    // must not total less than kPuzzleCount, or this loop would never end.
    while (static_cast<int>(order.size()) < kPuzzleCount) {
        for (auto& [family, left] : quota)
            if (left > 0 && static_cast<int>(order.size()) < kPuzzleCount) {
                order.push_back(family);
                --left;
            }
    }
    return order;
}

}  // namespace

std::optional<std::string> FindPuzzleFault(const Puzzle& puzzle) {
    const bool matrix = puzzle.family == PuzzleFamily::Matrix;
    // A matrix needs 3 * 3 - 1 = 8 cells, any other family 3 to 6.
    if (matrix ? puzzle.cells.size() != kMatrixSide * kMatrixSide - 1
               : puzzle.cells.size() < 3 || puzzle.cells.size() > kMaxShownCells)
        return "wrong number of cells";
    const bool positioned = puzzle.family == PuzzleFamily::Position;
    for (const Figure& f : puzzle.cells)
        if (auto fault = FigureRangeFault(f, positioned)) return "cell: " + *fault;
    for (const Figure& f : puzzle.answers)
        if (auto fault = FigureRangeFault(f, positioned)) return "answer: " + *fault;

    // From here on the rule itself is tested, independently of the builder: answer 1 must fit, and
    // no other may fit as well, or the puzzle would have two solutions.
    if (!Fits(puzzle, puzzle.answers[0])) return "answer 1 does not complete the puzzle";
    for (int i = 1; i < kAnswerCount; ++i) {
        const std::string which = "answer " + std::to_string(i + 1);
        if (Fits(puzzle, puzzle.answers[i])) return which + " also completes the puzzle";
        if (DifferingAttributes(puzzle.answers[0], puzzle.answers[i]) != 1)
            return which + " differs from answer 1 in more than one way";
        // Comparing with all earlier answers, the right one included, covers each pair once.
        for (int j = 0; j < i; ++j)
            if (SameLook(puzzle.answers[i], puzzle.answers[j]))
                return which + " looks like answer " + std::to_string(j + 1);
    }

    // Cells and answers are checked together, since a wrong answer may bring in a colour that no
    // cell shows.
    std::vector<Figure> all = puzzle.cells;
    all.insert(all.end(), puzzle.answers.begin(), puzzle.answers.end());
    std::vector<int> colours = ColoursOf(all);
    for (size_t i = 0; i < colours.size(); ++i)
        for (size_t j = i + 1; j < colours.size(); ++j)
            if (!PuzzlePalette::Distinguishable(colours[i], colours[j]))
                return "colours " + std::to_string(colours[i]) + " and " + std::to_string(colours[j]) + " are too alike";
    return std::nullopt;
}

std::vector<Puzzle> GeneratePuzzles(uint64_t seed) {
    constexpr int kAttempts = 200;
    // One generator serves the whole set, so a seed gives the same puzzles each time. Adding,
    // removing or reordering a single draw in a builder changes the puzzles that follow.
    Rng rng(seed);
    std::vector<Puzzle> puzzles;
    std::set<std::string> seen;
    for (PuzzleFamily family : Schedule()) {
        bool made = false;
        for (int attempt = 0; attempt < kAttempts && !made; ++attempt) {
            Puzzle p;
            // The key is inserted last, so rejected puzzles never enter the set and cannot block a
            // later good one.
            if (!Build(family, p, rng) || FindPuzzleFault(p) || !seen.insert(Key(p)).second) continue;
            char name[16];
            // Numbered by the puzzles kept so far, so one that is given up leaves no gap in the
            // names.
            std::snprintf(name, sizeof name, "seq%02d", static_cast<int>(puzzles.size()));
            p.name = name;
            puzzles.push_back(std::move(p));
            made = true;
        }
        // After 200 failed attempts the place is skipped and the set comes out one puzzle shorter.
        if (!made) engine::Log::Warning(std::string("Puzzles: gave up on a ") + FamilyName(family) + " puzzle");
    }
    return puzzles;
}

}  // namespace game
