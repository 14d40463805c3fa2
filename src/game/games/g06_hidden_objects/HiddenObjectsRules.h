#pragma once
// The decisions of the hidden-object search, apart from any object on screen: the
// difficulty table, how many copies a level hides, which kind a decoy cell shows, the
// decoy grid across the field, the look of depth, the order in which the top bar's icons go, and which
// layout entry a screen shape takes.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace game {

struct HiddenObjectsDifficulty {
    float objectGap = 1;  // grid step of the decoys and scale of every placed object
    float time = 18;      // seconds per level
    float timeLoss = 1;   // seconds a miss costs
};

// How an object looks at its depth in the scene: drawn at `scale` of its size and faded
// `haze` of the way to the sky's colour.
struct DepthLook {
    float scale = 1;
    float haze = 0;
};

// One row of the layout table: a screen shape and where the camera, background, top bar
// and the four field edges go for it (world units, y up).
struct FieldLayoutEntry {
    engine::Vec2 aspect{16, 9};
    float cameraSize = 5;  // half the visible height
    engine::Vec2 backgroundScale{3.5f, 2};
    engine::Vec2 topBarPosition{0, 4};
    engine::Vec2 bottom{0, -4}, left{-7.7f, 0}, right{7.7f, 0}, top{0, 3.2f};
};

class HiddenObjectsRules {
public:
    // Difficulty 1, 2, anything else = 3.
    static HiddenObjectsDifficulty ForDifficulty(int difficulty);

    // Rounds to the nearest integer, a half to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static int RoundHalfEven(float value);
    // Rounds to two decimals, a half to the even neighbour.
    static double RoundHalfEvenTwoDecimals(double value);

    // The number of hidden copies for a uniform draw from the copies range.
    static int HiddenCount(float drawn) { return RoundHalfEven(drawn); }

    // The kind a decoy cell shows for the drawn index r: never the hidden kind. A clash
    // takes the kind below, or kind 1 when the clash is on kind 0.
    static int DecoyKind(int drawn, int hiddenKind) {
        if (drawn != hiddenKind) return drawn;
        return drawn == 0 ? 1 : drawn - 1;
    }

    // The left margin that centres the grid across a field of this width.
    static float GapMargin(float areaWidth, float objectGap);

    // The decoy cells as offsets (w from the left edge, h from the bottom edge), rows
    // first: h = 0, gap, ... while h <= areaHeight; in each, w = margin, margin + gap, ...
    // while w <= areaWidth.
    static std::vector<engine::Vec2> DecoyGrid(float areaWidth, float areaHeight, float objectGap);

    // The look of an object `back` of the way from the field's front (bottom, 0) to its
    // back (top, 1); held to that range.
    static DepthLook DepthAt(float back);
    // A decoy's distance for the drawing order: the back rows first, and within a row the
    // drawn jitter (-3..2) decides which neighbour overlaps which. Always above the copies'.
    static float DecoyDepth(float back, int jitter) { return 10 * back + 0.1f * static_cast<float>(jitter); }

    // The icon a find removes, counted from the last one backwards.
    static int IconToRemove(int numberOfHiddenObjects, int foundObjects) { return numberOfHiddenObjects - 1 - foundObjects; }

    // The first entry whose shape (width / height, two decimals) is at least the screen's,
    // or -1 when none is.
    static int PickLayout(const std::vector<FieldLayoutEntry>& entries, float screenAspect);

    // The game's layout table for the common screen shapes, narrowest first.
    static const std::vector<FieldLayoutEntry>& LayoutTable();
};

}  // namespace game
