#pragma once
// Where the mascot may stand: the first of some candidate boxes that lies on the screen
// and keeps a gap to everything the screen shows or takes presses on. Plain rectangles in
// canvas units, so the rule is tested without a widget.
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace game {

class MascotPlacement {
public:
    // A mascot's box is as wide as its figure and this much taller: the room its hop needs.
    static constexpr float kHeightPerWidth = 1.25f;
    static engine::Vec2 BoxSize(float width) { return {width, width * kHeightPerWidth}; }

    // Boxes standing on the screen's bottom edge, `edge` in from it: the leading corner (the
    // left one in a left-to-right language), the trailing corner, then the middle of the
    // leading and of the trailing side, each in every width given (largest first).
    static std::vector<engine::Rect> MarginSpots(const engine::Rect& screen, float edge, std::span<const float> widths,
                                                 bool rightToLeft);
    // Boxes standing beside a card, `gap` away, level with its bottom: on its leading side,
    // then on its trailing side, each in every width given.
    static std::vector<engine::Rect> BesideCard(const engine::Rect& card, float gap, std::span<const float> widths,
                                                bool rightToLeft);

    // The first candidate inside the screen that keeps `gap` to every taken rectangle;
    // nothing when none does (the mascot then stays away rather than crowd).
    static std::optional<engine::Rect> FirstFree(std::span<const engine::Rect> candidates, std::span<const engine::Rect> taken,
                                                 const engine::Rect& screen, float gap);
    // Whether the two rectangles come closer than gap (touching counts for gap > 0).
    static bool Near(const engine::Rect& a, const engine::Rect& b, float gap);
};

}  // namespace game
