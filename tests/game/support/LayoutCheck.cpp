/*
 * Walks the laid-out canvas of a scene, and of a persistent root if there is one, and returns a
 * readable line for each layout fault. The walk calls Collector on each node; it turns nodes into
 * rectangles on the canvas and notes label faults on the way. CheckLayout then drops what lies at
 * or below the last full-window cover, tests each remaining element against the window and the
 * minimum sizes, and compares the rest in pairs for overlap. Visiting order stands for stacking,
 * so the scene has to be walked before the persistent root.
 */
#include "game/support/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextShaper.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h"

namespace gametest {
namespace {

using engine::GameObject;
using engine::Rect;

enum class Kind { Pressable, Label, Card };

// One rectangle to be checked. A node can yield several, such as a button's own pressable area and
// a label on the same node. The node pointer is borrowed, so elements are good only while the tree
// stands.
struct Element {
    const GameObject* node;
    Kind kind;
    std::string text;  // a label's
    Rect rect;  // a pressable's rectangle, a label's ink: both on the canvas
    float pixelSize = 0;  // a label's, as set
    // Position in the walk, compared with Collector::lastBarrier to tell whether a cover lies
    // above.
    long order;
};

// Strict: a node is not its own ancestor, which is why CheckLayout tests for equal nodes
// separately.
bool IsAncestor(const GameObject* a, const GameObject* b) {
    for (const GameObject* p = b->parent(); p; p = p->parent()) {
        if (p == a) return true;
    }
    return false;
}

bool Pressable(const GameObject* node) {
    for (auto& c : node->components()) {
        if (dynamic_cast<engine::IPointerClickHandler*>(c.get()) || dynamic_cast<engine::IPointerDownHandler*>(c.get())) return true;
    }
    return false;
}

// A handler alone does not make a button: CheckLayout's pressables also need an enabled graphic
// that catches the ray. The same test tells a real cover from a picture that lets taps through.
bool TakesTaps(const GameObject* node) {
    for (auto& c : node->components()) {
        auto* g = dynamic_cast<engine::Graphic*>(c.get());
        if (g && g->enabled() && g->raycastTarget) return true;
    }
    return false;
}

// A card (the white face with the deep shadow of LOOK's cards, not a button's lighter
// one): a button of another layer must not sit on its edge.
bool IsCard(const GameObject* node) {
    for (auto& c : node->components()) {
        auto* face = dynamic_cast<engine::RawImage*>(c.get());
        if (face && face->enabled() && face->shadowAlpha >= 0.17f) return true;
    }
    return false;
}

// Objects a player reaches past the edge on purpose: the difficulty tabs stand out of the
// left edge of the landscape menu.
bool CutOnPurpose(const GameObject* node) {
    for (const GameObject* o = node; o; o = o->parent()) {
        // rfind from position 0 is a prefix test. Parents count too, so whatever sits inside a tab
        // is exempt with it, though only from the window-edge test for pressables.
        if (o->name().rfind("btnDiff", 0) == 0) return true;
    }
    return false;
}

std::string Describe(const Rect& r) {
    std::ostringstream out;
    out << "(" << std::lround(r.x) << ", " << std::lround(r.y) << ", " << std::lround(r.width) << " x " << std::lround(r.height)
        << ")";
    return out.str();
}

// One instance serves both walks, so the order keeps counting from the scene into the persistent
// root. It keeps a reference to the rules, which must outlive it.
struct Collector {
    explicit Collector(const LayoutRules& r) : rules(r) {}
    const LayoutRules& rules;
    std::vector<Element> elements;
    std::vector<std::pair<long, std::string>> faults;  // with the order of their label
    long order = 0;
    // Orders start at 0, so -1 means no cover and lets every element through.
    long lastBarrier = -1;

    void operator()(GameObject* node, const engine::CanvasNode& state) {
        // Counted before any early return, so invisible nodes and covers use up a number too.
        const long at = order++;
        if (state.alpha <= 0.01f) return;
        const Rect canvas = engine::Transform::CanvasRect();
        // A scrim or an opaque cover over the whole window: what was laid out before it is
        // out of reach.
        if (state.blocksRaycasts && TakesTaps(node) && state.world.x <= 0.5f && state.world.y <= 0.5f &&
            state.world.xMax() >= canvas.width - 0.5f && state.world.yMax() >= canvas.height - 0.5f) {
            // A later cover replaces an earlier one, leaving the topmost. The cover itself is not
            // recorded, or it would overlap everything drawn above it.
            lastBarrier = at;
            return;
        }
        if (state.blocksRaycasts && TakesTaps(node) && Pressable(node)) elements.push_back({node, Kind::Pressable, "", state.world, 0, at});
        else if (IsCard(node)) elements.push_back({node, Kind::Card, "", state.world, 0, at});
        for (auto& c : node->components()) {
            auto* text = dynamic_cast<engine::Text*>(c.get());
            if (!text || !text->enabled() || text->text().empty() || text->color().a <= 0.01f) continue;
            AddLabel(node, *text, state, at);
        }
    }

    // Works out where the glyphs fall inside the box, since a wide box with a short word may
    // harmlessly reach under a button. Fitting and measuring happen in pixels; the result goes
    // back to canvas units.
    void AddLabel(GameObject* node, const engine::Text& text, const engine::CanvasNode& state, long at) {
        const float ppu = rules.pixelsPerUnit;
        const Rect box = state.world;
        const int boxW = static_cast<int>(std::lround(box.width * ppu)), boxH = static_cast<int>(std::lround(box.height * ppu));
        if (boxW <= 0 || boxH <= 0) return;
        engine::TextAlign align = text.alignment;
        // Alignments count row by row, so the remainder by 3 is the column and the quotient the
        // row. Mirroring swaps left and right and keeps the row: 3 (middle left) becomes 5, 5
        // becomes 3, and 4 stays.
        if (state.mirrored && static_cast<int>(align) % 3 != 1) {
            align = static_cast<engine::TextAlign>(static_cast<int>(align) + (static_cast<int>(align) % 3 == 0 ? 2 : -2));
        }
        const engine::TextFit fit = text.FitIn(boxW, boxH, ppu * state.textScale, align);
        engine::TextStyle style;
        style.pixelSize = fit.pixelSize;
        style.weight = text.weight;
        style.align = align;
        style.wrap = fit.wrap;
        const engine::TextMeasure m = engine::MeasureText(text.text(), style, fit.wrap ? boxW : 0);
        // Capped at the box, so text too big for it is reported as not fitting rather than also as
        // overlapping its neighbours.
        const float w = std::min<float>(m.width, boxW) / ppu, h = std::min<float>(m.height, boxH) / ppu;
        const int col = static_cast<int>(align) % 3, row = static_cast<int>(align) / 3;
        // With a box at x 100, 200 wide, and ink 80 wide, the ink starts at 100, 160 or 220 for
        // left, centre or right.
        const float x = box.x + (col == 0 ? 0 : col == 1 ? (box.width - w) / 2 : box.width - w);
        const float y = box.y + (row == 0 ? 0 : row == 1 ? (box.height - h) / 2 : box.height - h);
        const Rect ink{x, y, w, h};
        const std::string what = PathOf(node) + " \"" + text.text() + "\"";
        if (!fit.fits || m.cutWord) faults.push_back({at, what + " does not fit its box " + Describe(box) + ": it is clipped"});
        const Rect canvas = engine::Transform::CanvasRect();
        const Rect shown = ink.Intersect(state.clip);
        if (ink.x < -0.5f || ink.y < -0.5f || ink.xMax() > canvas.width + 0.5f || ink.yMax() > canvas.height + 0.5f ||
            shown.width < ink.width - 0.5f || shown.height < ink.height - 0.5f) {
            faults.push_back({at, what + " at " + Describe(ink) + " is cut by the window or its mask"});
        }
        // Recorded even after a fault, so its overlaps are still found.
        elements.push_back({node, Kind::Label, text.text(), ink, static_cast<float>(fit.pixelSize), at});
    }

    // The clip in force arrives with each node as state.clip, so there is nothing to track here.
    void PushClip(const Rect&) {}
    void PopClip() {}
};

struct NoLeave {
    void operator()(GameObject*, const engine::CanvasNode&) {}
};

// Both axes must overlap by more than the tolerance: spans 0 to 50 and 49 to 90 share 1 unit and
// pass.
bool Overlap(const Rect& a, const Rect& b) {
    constexpr float kTouch = 1;  // rectangles that only touch do not overlap
    return std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x) > kTouch && std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y) > kTouch;
}

}  // namespace

std::string PathOf(const GameObject* o) {
    std::string path = o->name();
    // Stops short of the topmost object, so root, Panel, Button gives "Panel/Button".
    for (const GameObject* p = o->parent(); p && p->parent(); p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// An empty result means no fault was found. persistentRoot may be null. Label faults come first,
// then the others in walk order.
std::vector<std::string> CheckLayout(GameObject* sceneRoot, GameObject* persistentRoot, const LayoutRules& rules) {
    Collector collect(rules);
    NoLeave leave;
    engine::WalkCanvas(sceneRoot, collect, leave);
    if (persistentRoot) engine::WalkCanvas(persistentRoot, collect, leave);
    std::vector<std::string> faults;
    std::vector<Element> top;
    for (const Element& e : collect.elements) {
        if (e.order > collect.lastBarrier) top.push_back(e);
    }
    // Labels under a cover are not read: their faults do not count either.
    for (const auto& [order, fault] : collect.faults) {
        if (order > collect.lastBarrier) faults.push_back(fault);
    }

    const Rect canvas = engine::Transform::CanvasRect();
    for (size_t i = 0; i < top.size(); ++i) {
        const Element& a = top[i];
        const std::string name = PathOf(a.node);
        if (a.kind == Kind::Pressable && !CutOnPurpose(a.node) &&
            (a.rect.x < -0.5f || a.rect.y < -0.5f || a.rect.xMax() > canvas.width + 0.5f || a.rect.yMax() > canvas.height + 0.5f)) {
            faults.push_back(name + " at " + Describe(a.rect) + " leaves the window");
        }
        // Without a points-per-pixel scale the physical size is unknown, so both minimums are
        // skipped.
        if (rules.pointsPerPixel > 0) {
            const float points = rules.pointsPerPixel;
            if (a.kind == Kind::Label && a.pixelSize * points < rules.smallestText - 0.01f) {
                faults.push_back(name + " \"" + a.text + "\" is set at " + std::to_string(a.pixelSize * points) + " pt, under " +
                                 std::to_string(rules.smallestText));
            }
            // The shorter side counts: 60 x 40 units at 2 pixels per unit and 0.5 points per pixel
            // is 40 pt.
            const float side = std::min(a.rect.width, a.rect.height) * rules.pixelsPerUnit * points;
            if (a.kind == Kind::Pressable && side < rules.smallestPressable - 0.01f) {
                faults.push_back(name + " is " + std::to_string(side) + " pt across, under " + std::to_string(rules.smallestPressable));
            }
        }
        for (size_t j = i + 1; j < top.size(); ++j) {
            const Element& b = top[j];
            // A button's caption or a panel's content is meant to lie on its parent, so only
            // separate branches are compared.
            if (IsAncestor(a.node, b.node) || IsAncestor(b.node, a.node) || a.node == b.node) continue;
            // A card with its own labels and buttons is fine; only what is pressable of
            // another part of the screen must keep off it.
            const bool cardAndPressable = (a.kind == Kind::Card && b.kind == Kind::Pressable) ||
                                          (b.kind == Kind::Card && a.kind == Kind::Pressable);
            if ((a.kind == Kind::Card || b.kind == Kind::Card) && !cardAndPressable) continue;
            if (!Overlap(a.rect, b.rect)) continue;
            faults.push_back(name + " " + Describe(a.rect) + " overlaps " + PathOf(b.node) + " " + Describe(b.rect));
        }
    }
    return faults;
}

}  // namespace gametest
