#include "game/core/Mascot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/mascot/MascotPictures.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/GameHelper.h"
#include "game/core/MascotPlacement.h"
#include "game/core/UiKit.h"

namespace game {

using engine::GameObject;
using engine::Rect;
using engine::Vec2;

namespace {
// The figure stands this far (of its width) above the box's bottom, so that the nod of
// the encouraging mood stays inside the box too.
constexpr float kFootRoom = 0.05f;
constexpr float kPi = std::numbers::pi_v<float>;

float MotionSeconds(content::MascotMood mood) {
    switch (mood) {
        case content::MascotMood::Greeting:
        case content::MascotMood::Proud: return Mascot::kBounceSeconds;
        case content::MascotMood::Happy:
        case content::MascotMood::Encouraging: return Mascot::kFeedbackSeconds;
        case content::MascotMood::Idle:
        case content::MascotMood::Pointing: return 0;
    }
    return 0;
}
}  // namespace

Mascot* Mascot::Create(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, float width) {
    GameObject* box = ui::Node(parent, name, anchor, position, MascotPlacement::BoxSize(width));
    auto* mascot = box->AddComponent<Mascot>();
    mascot->width_ = width;
    GameObject* figure = ui::Node(box, "figure", ui::kBottom, {0, -kFootRoom * width}, {width, width});
    mascot->figure_ = figure->AddComponent<engine::Image>();
    mascot->figure_->preserveAspect = true;
    mascot->figure_->raycastTarget = false;
    mascot->ShowPicture();
    return mascot;
}

bool Mascot::Enabled() { return GameHelper::showMascot; }

void Mascot::SetEnabled(bool on) {
    GameHelper::showMascot = on;
    engine::PlayerPrefs::SetInt("SHOW_MASCOT", on ? 1 : 0);
}

void Mascot::Play(Mood mood, float hold) {
    mood_ = mood;
    motion_ = MotionSeconds(mood);
    elapsed_ = 0;
    hold_ = hold;
    ShowPicture();
    PlaceFigure(0);
}

void Mascot::FaceLeft(bool left) {
    if (facingLeft_ == left) return;
    facingLeft_ = left;
    ShowPicture();
}

void Mascot::MoveTo(const Rect& box) {
    engine::Transform* t = transform();
    // The box is on the canvas; a parent laid out in a screen's frame has units of its own.
    const engine::Vec2 scale = t->WorldMatrix().scale;
    const float width = scale.x > 0 ? box.width / scale.x : box.width;
    const float height = scale.y > 0 ? box.height / scale.y : box.height;
    t->pivot = {0.5f, 0.5f};
    t->SetSize({width, height});
    t->SetWorldPosition(box.center());
    if (width != width_) {
        width_ = width;
        if (figure_) figure_->transform()->SetSize({width_, width_});
        PlaceFigure(placedOffset_);
        ShowPicture();
    }
}

Rect Mascot::Box() const { return transform()->WorldRect(); }

float Mascot::Offset() const {
    if (elapsed_ >= motion_ || motion_ <= 0) return 0;
    const float u = elapsed_ / motion_;
    switch (mood_) {
        case Mood::Greeting: return -0.16f * std::sin(kPi * u);
        case Mood::Proud:
            // A hop and a small rebound.
            return u < 0.7f ? -0.2f * std::sin(kPi * u / 0.7f) : -0.05f * std::sin(kPi * (u - 0.7f) / 0.3f);
        case Mood::Happy: return -0.13f * std::sin(kPi * u);
        // A nod rather than a shake: a miss is met kindly.
        case Mood::Encouraging: return 0.045f * std::sin(kPi * u);
        case Mood::Idle:
        case Mood::Pointing: return 0;
    }
    return 0;
}

void Mascot::PlaceFigure(float offset) {
    placedOffset_ = offset;
    if (figure_) figure_->transform()->SetAnchoredPosition({0, (offset - kFootRoom) * width_});
}

void Mascot::ShowPicture() {
    if (!figure_) return;
    const int size = content::MascotPictureSize(width_ * engine::Canvas::ScaleFactor());
    const std::string path = content::MascotPicturePath(mood_, size, facingLeft_);
    if (path == shownPath_) return;
    shownPath_ = path;
    auto sprite = engine::Resources::LoadPicture(path);
    // Without its picture the figure draws nothing rather than a blank box.
    figure_->SetColor(sprite ? engine::Color::White() : engine::Color{1, 1, 1, 0});
    figure_->SetSprite(std::move(sprite));
}

void Mascot::Update() {
    // A window of another size or pixel density wants the picture at another size.
    ShowPicture();
    const bool finished = elapsed_ >= motion_ && (hold_ < 0 || elapsed_ >= motion_ + hold_);
    if (finished) return;
    elapsed_ += engine::Time::deltaTime;
    const float offset = Offset();
    if (offset != placedOffset_) PlaceFigure(offset);
    if (hold_ >= 0 && mood_ != Mood::Idle && elapsed_ >= motion_ + hold_) {
        mood_ = Mood::Idle;
        motion_ = 0;
        ShowPicture();
    }
}

namespace {
void Collect(GameObject* node, const GameObject* skip, const Rect& canvas, std::vector<Rect>& out) {
    if (node == skip || !node->activeSelf()) return;
    for (const auto& component : node->components()) {
        auto* graphic = dynamic_cast<engine::Graphic*>(component.get());
        if (!graphic || !graphic->enabled()) continue;
        const bool presses = graphic->raycastTarget;
        if (!presses && graphic->color().a * graphic->tint().a <= 0.001f) continue;
        Rect r = node->transform()->WorldRect();
        if (r.width <= 0 || r.height <= 0) continue;
        // A backdrop or veil over the whole screen is not something to stand clear of;
        // a surface there that takes presses is (a field played edge to edge).
        if (!presses && r.width >= 0.9f * canvas.width && r.height >= 0.9f * canvas.height) continue;
        float reach = graphic->Overhang(r);
        if (std::fmod(node->transform()->localRotation, 360.0f) != 0) {
            reach += 0.5f * (std::hypot(r.width, r.height) - std::min(r.width, r.height));
        }
        out.push_back({r.x - reach, r.y - reach, r.width + 2 * reach, r.height + 2 * reach});
    }
    for (const auto& child : node->children()) Collect(child.get(), skip, canvas, out);
}
}  // namespace

void Mascot::CollectTaken(GameObject* root, const GameObject* skip, std::vector<Rect>& out) {
    if (!root || !root->activeInHierarchy()) return;
    Collect(root, skip, engine::Transform::CanvasRect(), out);
}

}  // namespace game
