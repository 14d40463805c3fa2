/*
 * Marks answers and misses with an outline, badges or a ring. Show builds one child object per
 * answer the first time and reuses it afterwards, while Clear only hides it; ShowMiss builds a new
 * ring for each miss, and Update fades and destroys it. Both end in Set, which stamps the object's
 * own time and the static time shared by all feedback, from which HoldLeft counts. ShownOn and
 * ShownUnder read the state back from the object tree, so no separate list has to be kept in step.
 */
#include "game/core/AnswerFeedback.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/core/Palette.h"
#include "game/core/UiKit.h"

namespace game {

using namespace game::ui;

namespace {
constexpr const char* kFeedback = "feedback";
constexpr float kOutline = 6;

// The badge's side for an answer of this size: a card's corner, a letter cell's quarter.
float BadgeSide(engine::Vec2 size) { return std::clamp(0.3f * std::min(size.x, size.y), 20.0f, 40.0f); }

// side in the feedback's own units; unit: those units per canvas unit (radii and rings are
// drawn in canvas units).
void AddBadge(engine::GameObject* feedback, const char* name, const char* icon, engine::Color colour, float side, float unit) {
    // Half the side as corner radius makes the badge round. The radius is in canvas units, so side
    // is divided by unit: on an answer scaled to 0.5, unit is 2, a 30-unit badge has side 60 and
    // radius 15. The offset pushes it 15% of its side out past the corner.
    engine::Image* badge = Box(feedback, name, colour, side / unit / 2, kTopRight, {side * 0.15f, -side * 0.15f}, {side, side});
    badge->raycastTarget = false;
    Icon(badge->gameObject(), "icon", icon, engine::Color::White(), kCenter, {0, 0}, side * 0.62f);
    // Both badges start hidden; Set then turns on the one that matches the kind.
    badge->gameObject()->SetActive(false);
}
}  // namespace

// kind must be Right or Wrong. With Miss, Set would leave the old colour and badges, and Update
// would destroy the object after kMissFade.
AnswerFeedback* AnswerFeedback::Show(engine::GameObject* answer, Kind kind) {
    if (!answer) return nullptr;
    engine::GameObject* feedback = answer->transform()->Find(kFeedback);
    if (!feedback) {
        // Sizes in canvas units, whatever the scale of what was chosen (a card, a letter
        // cell, a picture on the hidden-object field).
        const engine::Affine m = answer->transform()->WorldMatrix();
        // Local units per canvas unit: at scale 0.5 this is 2, so a length of 6 canvas units
        // becomes 12 here. A scale of zero or below falls back to 1, which also avoids dividing by
        // zero.
        const float unit = m.scale.x > 0 ? 1 / m.scale.x : 1;
        // Just outside the answer, so that the outline frames what was chosen.
        feedback = Fill(answer, kFeedback, -kOutline / 2 * unit);
        auto* outline = feedback->AddComponent<engine::RawImage>();
        outline->outlineThickness = kOutline;
        outline->cornerRadius = palette::cardRadius;
        outline->raycastTarget = false;
        // The world rectangle is in canvas units, so the badge is sized there and then converted
        // to the answer's own units.
        const engine::Rect r = answer->transform()->WorldRect();
        const float side = BadgeSide({r.width, r.height}) * unit;
        AddBadge(feedback, "markOk", "check", palette::correct, side, unit);
        AddBadge(feedback, "markWrong", "cross", palette::wrong, side, unit);
        feedback->AddComponent<AnswerFeedback>();
    }
    // Moved to the end at each call, since children added after the first Show would otherwise
    // come after it.
    feedback->SetAsLastSibling();
    feedback->SetActive(true);
    auto* shown = feedback->GetComponent<AnswerFeedback>();
    shown->Set(kind);
    return shown;
}

AnswerFeedback* AnswerFeedback::ShowMiss(engine::GameObject* layer, engine::Vec2 canvasPoint) {
    if (!layer) return nullptr;
    engine::Transform* t = layer->transform();
    const engine::Affine m = t->WorldMatrix();
    const engine::Rect own = t->LocalRect();
    // The tap is taken into the layer's space, then measured from its top left corner: with own.x
    // at -500, a tap at local x -100 gives an offset of 400.
    const engine::Vec2 at = m.Inverse(canvasPoint);
    const float unit = m.scale.x != 0 ? 1 / m.scale.x : 1;
    engine::GameObject* ring = Node(layer, "missRing", kTopLeft, {at.x - own.x, at.y - own.y},
                                    {kMissRing * unit, kMissRing * unit});
    // Centres the ring on the tapped point.
    ring->transform()->pivot = {0.5f, 0.5f};
    engine::Image* circle = ring->AddComponent<engine::Image>();
    circle->SetColor(palette::wrong);
    circle->ringThickness = kOutline;
    circle->raycastTarget = false;
    Icon(ring, "icon", "cross", palette::wrong, kCenter, {0, 0}, kMissRing * unit * 0.36f)->raycastTarget = false;
    // Update fades through this group, so ring and cross fade together.
    ring->AddComponent<engine::CanvasGroup>();
    auto* shown = ring->AddComponent<AnswerFeedback>();
    shown->Set(Kind::Miss);
    return shown;
}

void AnswerFeedback::Clear(engine::GameObject* answer) {
    if (!answer) return;
    // Neither time stamp is touched, so HoldLeft keeps counting after the feedback is hidden.
    if (engine::GameObject* feedback = answer->transform()->Find(kFeedback)) feedback->SetActive(false);
}

std::optional<AnswerFeedback::Kind> AnswerFeedback::ShownOn(const engine::GameObject* answer) {
    engine::GameObject* feedback = answer ? answer->transform()->Find(kFeedback) : nullptr;
    // An answer inside a hidden parent counts as showing nothing, even if its feedback was never
    // cleared.
    if (!feedback || !feedback->activeInHierarchy()) return std::nullopt;
    auto* shown = feedback->GetComponent<AnswerFeedback>();
    if (!shown) return std::nullopt;
    return shown->kind();
}

std::vector<AnswerFeedback*> AnswerFeedback::ShownUnder(engine::GameObject* root) {
    std::vector<AnswerFeedback*> shown;
    if (!root) return shown;
    std::vector<engine::GameObject*> stack{root};
    while (!stack.empty()) {
        engine::GameObject* o = stack.back();
        stack.pop_back();
        // A hidden object is skipped with its whole subtree. The walk takes the last child first,
        // so the result is not in sibling order.
        if (!o->activeInHierarchy()) continue;
        if (auto* f = o->GetComponent<AnswerFeedback>()) shown.push_back(f);
        for (const auto& child : o->children()) stack.push_back(child.get());
    }
    return shown;
}

float AnswerFeedback::HoldLeft() {
    // Shown at 10.0 and asked at 10.2, this gives 0.3. The starting stamp of -1e9 gives 0, so
    // nothing waits before the first feedback.
    return std::clamp(kHold - static_cast<float>(engine::Time::time - lastShownAt_), 0.0f, kHold);
}

void AnswerFeedback::Set(Kind kind) {
    kind_ = kind;
    shownAt_ = engine::Time::time;
    lastShownAt_ = shownAt_;
    // ShowMiss has already given the ring its colour and cross, and it has no outline or badges to
    // switch.
    if (kind == Kind::Miss) return;
    const bool right = kind == Kind::Right;
    if (auto* outline = GetComponent<engine::RawImage>()) outline->SetColor(right ? palette::correct : palette::wrong);
    if (engine::GameObject* ok = gameObject()->transform()->Find("markOk")) ok->SetActive(right);
    if (engine::GameObject* cross = gameObject()->transform()->Find("markWrong")) cross->SetActive(!right);
}

void AnswerFeedback::Update() {
    if (kind_ != Kind::Miss) return;
    // The ring stays whole for the hold, then fades out and goes.
    const float age = static_cast<float>(engine::Time::time - shownAt_);
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        // Above 1 during the hold, hence the clamp; at age 0.65 it is 1 - 0.15 / 0.3 = 0.5.
        group->SetAlpha(std::clamp(1 - (age - kHold) / (kMissFade - kHold), 0.0f, 1.0f));
    }
    if (age >= kMissFade) engine::GameObject::Destroy(gameObject());
}

}  // namespace game
