/*
 * Scales and moves a board so that its pressable parts clear the chrome. FitBoard first puts the
 * root at rest and lays it out, then joins the measured rectangles into one, lets PlaceBoard
 * choose between the chrome's two areas, and applies the result. Bar and cover come last, because
 * they are children affected by the root's new scale and offset. PressableRects collects
 * rectangles of the kind that FitBoard's measure callback returns.
 */
#include "game/core/BoardFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "game/core/GameChrome.h"

namespace game {

namespace {

bool TakesPointer(const engine::Component* c) {
    return dynamic_cast<const engine::IPointerDownHandler*>(c) || dynamic_cast<const engine::IPointerClickHandler*>(c) ||
           dynamic_cast<const engine::IBeginDragHandler*>(c) || dynamic_cast<const engine::IDragHandler*>(c) ||
           dynamic_cast<const engine::IPointerUpHandler*>(c);
}

// Climbs from o up to and including root; a handler above root does not count, nor does a disabled
// one.
bool HandledAtOrAbove(const engine::GameObject* o, const engine::GameObject* root) {
    for (; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (c->enabled() && TakesPointer(c.get())) return true;
        }
        if (o == root) break;
    }
    return false;
}

// Only activeSelf is tested, since the descent already stops at an inactive object; whether root's
// own parents are active is not looked at.
void Collect(engine::GameObject* o, engine::GameObject* root, const engine::GameObject* skip, std::vector<engine::Rect>& out) {
    if (o == skip || !o->activeSelf()) return;
    for (const auto& c : o->components()) {
        auto* graphic = dynamic_cast<const engine::Graphic*>(c.get());
        if (graphic && graphic->enabled() && graphic->raycastTarget && HandledAtOrAbove(o, root)) {
            out.push_back(o->transform()->WorldRect());
            // One rectangle per object is enough, however many graphics it has.
            break;
        }
    }
    for (const auto& child : o->children()) Collect(child.get(), root, skip, out);
}

bool Covers(const engine::Rect& outer, const engine::Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.xMax() >= inner.xMax() && outer.yMax() >= inner.yMax();
}

// How far to move a span to bring it into the area: a low edge at 40 with the area starting at 100
// gives 60. The caller has already scaled the span to fit, so pulling one edge in does not push
// the other out.
float Shift(float low, float high, float areaLow, float areaHigh) {
    if (low < areaLow) return areaLow - low;
    if (high > areaHigh) return areaHigh - high;
    return 0;
}

}  // namespace

BoardPlacement PlaceBoard(const engine::Rect& parts, engine::Vec2 canvas) {
    if (parts.width <= 0 || parts.height <= 0) return {};
    const engine::Vec2 centre{canvas.x / 2, canvas.y / 2};
    // Scale 0 means no area has been usable yet, so the first one with a positive size is taken.
    BoardPlacement best{0, {}};
    for (const engine::Rect& area : {chrome::BelowButtons(canvas), chrome::BetweenButtons(canvas)}) {
        if (area.width <= 0 || area.height <= 0) continue;
        BoardPlacement p;
        // The 1 keeps a small board from being enlarged. Parts of 1200 by 800 in an area of 1000
        // by 600 give min(1, 0.83, 0.75) = 0.75.
        p.scale = std::min({1.0f, area.width / parts.width, area.height / parts.height});
        // Where the parts' corner lands after scaling about the centre: x 0 with the centre at 800
        // and scale 0.75 lands at 200. The shift is measured from there.
        const float x0 = centre.x + (parts.x - centre.x) * p.scale, y0 = centre.y + (parts.y - centre.y) * p.scale;
        p.shift = {Shift(x0, x0 + parts.width * p.scale, area.x, area.xMax()),
                   Shift(y0, y0 + parts.height * p.scale, area.y, area.yMax())};
        // A larger board wins; of two the same size, the one that moves less.
        const auto moved = [](const BoardPlacement& b) { return std::abs(b.shift.x) + std::abs(b.shift.y); };
        // Scales within 1e-4 count as equal, so rounding does not decide between the areas.
        if (p.scale > best.scale + 1e-4f || (p.scale > best.scale - 1e-4f && moved(p) < moved(best))) best = p;
    }
    return best.scale > 0 ? best : BoardPlacement{};
}

std::vector<engine::Rect> PressableRects(engine::GameObject* root, const engine::GameObject* skip) {
    std::vector<engine::Rect> rects;
    if (!root) return rects;
    Collect(root, root, skip, rects);
    const engine::Rect field = chrome::BelowButtons(engine::Canvas::Size());
    // A rectangle that covers the whole field would make the board shrink to fit its backdrop.
    // Empty ones would stretch the joined bounds without being pressable.
    std::erase_if(rects, [&](const engine::Rect& r) { return Covers(r, field) || r.width <= 0 || r.height <= 0; });
    return rects;
}

void FitBoard(engine::GameObject* root, engine::GameObject* bar, engine::GameObject* cover,
              const std::function<std::vector<engine::Rect>()>& measure) {
    if (!root || !root->parent()) return;
    engine::Transform* t = root->transform();
    // A layout's scale: the board's labels are set at the size they are shown.
    t->layoutScale = true;
    // The last fit has to be undone and the layout run before measuring; otherwise the new
    // placement would be worked out from already scaled and shifted rectangles.
    t->SetLocalScale(1);
    t->SetAnchoredPosition({0, 0});
    if (root->scene()) engine::Canvas::Layout(*root->scene());
    const engine::Vec2 canvas = engine::Canvas::Size();
    const bool mirrored = t->LaysOutMirrored();

    std::vector<engine::Rect> parts = measure();
    // With nothing to press, the board stays at rest, but bar and cover are still placed.
    if (!parts.empty()) {
        float x0 = parts[0].x, y0 = parts[0].y, x1 = parts[0].xMax(), y1 = parts[0].yMax();
        for (const engine::Rect& r : parts) {
            x0 = std::min(x0, r.x), y0 = std::min(y0, r.y), x1 = std::max(x1, r.xMax()), y1 = std::max(y1, r.yMax());
        }
        const BoardPlacement placement = PlaceBoard({x0, y0, x1 - x0, y1 - y0}, canvas);
        t->SetLocalScale(placement.scale);
        // The root fills the canvas, so its pivot is the canvas's centre; a mirrored layout
        // turns its horizontal offset round.
        t->SetAnchoredPosition({mirrored ? -placement.shift.x : placement.shift.x, placement.shift.y});
    }

    // Placed back in the root's own space: m maps it to the canvas.
    const engine::Affine m = t->WorldMatrix();
    const engine::Rect own = t->LocalRect();
    const auto toLocal = [&](const engine::Rect& r) {
        const engine::Vec2 a = m.Inverse({r.x, r.y});
        return engine::Rect{a.x, a.y, r.width / m.scale.x, r.height / m.scale.y};
    };
    const auto placeOver = [&](engine::GameObject* part, const engine::Rect& canvasRect) {
        const engine::Rect l = toLocal(canvasRect);
        // Insets from the root's edges, negative where the part reaches beyond them. With a
        // 1600-wide root centred at scale 0.8, the full canvas is 2000 local units wide, so left
        // and right are both -200.
        float left = l.x - own.x, right = own.xMax() - l.xMax();
        if (mirrored) std::swap(left, right);
        part->transform()->Stretch(left, l.y - own.y, right, own.yMax() - l.yMax());
    };
    if (bar) placeOver(bar, chrome::CountdownBar(canvas));
    if (cover) placeOver(cover, {0, 0, canvas.x, canvas.y});
}

}  // namespace game
