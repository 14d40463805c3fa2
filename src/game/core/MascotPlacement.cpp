/*
 * Lists candidate boxes around a screen or a card and picks the first that fits. Both list
 * builders go place by place and, within a place, width by width, and FirstFree takes candidates
 * strictly in order, so list order is the preference: a smaller box in an earlier place beats a
 * larger one in a later place. The y axis grows downward here, so yMax is the bottom edge.
 */
#include "game/core/MascotPlacement.h"

namespace game {

using engine::Rect;

std::vector<Rect> MascotPlacement::MarginSpots(const Rect& screen, float edge, std::span<const float> widths, bool rightToLeft) {
    std::vector<Rect> spots;
    for (int spot = 0; spot < 4; ++spot) {
        // Spots 0 and 1 are the bottom corners, 2 and 3 the side middles; even ones lead. Right to
        // left, on a screen from x 0 to 1000 with edge 10, spot 0 at width 100 gets x = 890.
        const bool leading = spot % 2 == 0;
        const bool onLeft = leading != rightToLeft;
        for (float width : widths) {
            const engine::Vec2 size = BoxSize(width);
            const float x = onLeft ? screen.x + edge : screen.xMax() - edge - size.x;
            const float y = spot < 2 ? screen.yMax() - edge - size.y : screen.y + (screen.height - size.y) * 0.5f;
            spots.push_back({x, y, size.x, size.y});
        }
    }
    return spots;
}

std::vector<Rect> MascotPlacement::BesideCard(const Rect& card, float gap, std::span<const float> widths, bool rightToLeft) {
    std::vector<Rect> spots;
    for (bool leading : {true, false}) {
        const bool onLeft = leading != rightToLeft;
        for (float width : widths) {
            const engine::Vec2 size = BoxSize(width);
            const float x = onLeft ? card.x - gap - size.x : card.xMax() + gap;
            spots.push_back({x, card.yMax() - size.y, size.x, size.y});
        }
    }
    return spots;
}

// The gap is tested on both axes, strictly: with gap 10, a box ending at 100 is near one starting
// at 109 but not at 110.
bool MascotPlacement::Near(const Rect& a, const Rect& b, float gap) {
    return a.x < b.xMax() + gap && b.x < a.xMax() + gap && a.y < b.yMax() + gap && b.y < a.yMax() + gap;
}

std::optional<Rect> MascotPlacement::FirstFree(std::span<const Rect> candidates, std::span<const Rect> taken, const Rect& screen,
                                               float gap) {
    for (const Rect& c : candidates) {
        if (c.x < screen.x || c.y < screen.y || c.xMax() > screen.xMax() || c.yMax() > screen.yMax()) continue;
        bool free = true;
        for (const Rect& t : taken) {
            // Skipped because Near would widen even an empty rectangle by the gap and block the
            // spot.
            if (t.width <= 0 || t.height <= 0) continue;
            if (Near(c, t, gap)) {
                free = false;
                break;
            }
        }
        if (free) return c;
    }
    return std::nullopt;
}

}  // namespace game
