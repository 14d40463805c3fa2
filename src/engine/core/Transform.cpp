#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Redraw.h"

namespace engine {
namespace {
constexpr Rect kCanvasRect{0, 0, 1280, 720};
}

void Transform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
    Redraw::Request();
}

void Transform::Stretch(float left, float top, float right, float bottom) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    sizeDelta = {-(left + right), -(top + bottom)};
    anchoredPosition = {(left - right) * 0.5f, (top - bottom) * 0.5f};
    Redraw::Request();
}

void Transform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    Redraw::Request();
}

void Transform::SetAnchoredPosition(Vec2 p) {
    if (anchoredPosition == p) return;
    anchoredPosition = p;
    Redraw::Request();
}

void Transform::SetSize(Vec2 size) {
    if (sizeDelta == size) return;
    sizeDelta = size;
    Redraw::Request();
}

void Transform::SetLocalScale(Vec2 s) {
    if (localScale == s) return;
    localScale = s;
    Redraw::Request();
}

void Transform::SetRotation(float degrees) {
    if (localRotation == degrees) return;
    localRotation = degrees;
    Redraw::Request();
}

Rect Transform::LocalRectIn(const Rect& parent) const {
    float ax0 = parent.x + anchorMin.x * parent.width;
    float ax1 = parent.x + anchorMax.x * parent.width;
    float ay0 = parent.y + anchorMin.y * parent.height;
    float ay1 = parent.y + anchorMax.y * parent.height;
    float w = (ax1 - ax0) + sizeDelta.x;
    float h = (ay1 - ay0) + sizeDelta.y;
    float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
    float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
    return {px - pivot.x * w, py - pivot.y * h, w, h};
}

Affine Transform::MatrixIn(const Rect& local, const Affine& parent) const {
    Vec2 pivotPos{local.x + pivot.x * local.width, local.y + pivot.y * local.height};
    Affine m;
    m.scale = parent.scale * localScale;
    Vec2 shift{pivotPos.x * (1 - localScale.x), pivotPos.y * (1 - localScale.y)};
    m.offset = parent.Apply(shift);
    return m;
}

namespace {
void Resolve(const Transform& t, Rect& local, Affine& matrix) {
    GameObject* parent = t.gameObject()->parent();
    if (!parent) {
        local = kCanvasRect;
        matrix = Affine{};
        return;
    }
    Rect parentLocal;
    Affine parentMatrix;
    Resolve(*parent->transform(), parentLocal, parentMatrix);
    local = t.LocalRectIn(parentLocal);
    matrix = t.MatrixIn(local, parentMatrix);
}
}  // namespace

Rect Transform::ParentRect() const {
    GameObject* parent = owner_->parent();
    return parent ? parent->transform()->LocalRect() : kCanvasRect;
}

Rect Transform::LocalRect() const {
    Rect local;
    Affine m;
    Resolve(*this, local, m);
    return local;
}

Affine Transform::WorldMatrix() const {
    Rect local;
    Affine m;
    Resolve(*this, local, m);
    return m;
}

Rect Transform::WorldRect() const {
    Rect local;
    Affine m;
    Resolve(*this, local, m);
    return m.Apply(local);
}

Vec2 Transform::WorldPosition() const {
    Rect local;
    Affine m;
    Resolve(*this, local, m);
    return m.Apply(Vec2{local.x + pivot.x * local.width, local.y + pivot.y * local.height});
}

void Transform::SetWorldPosition(Vec2 canvasPoint) {
    GameObject* parent = owner_->parent();
    Affine parentMatrix;
    if (parent) {
        Rect parentLocal;
        Resolve(*parent->transform(), parentLocal, parentMatrix);
    }
    Rect local = LocalRect();
    Vec2 pivotPos{local.x + pivot.x * local.width, local.y + pivot.y * local.height};
    Vec2 wanted = parentMatrix.Inverse(canvasPoint);
    SetAnchoredPosition(anchoredPosition + (wanted - pivotPos));
}

GameObject* Transform::Find(const char* path) const { return owner_->Find(path); }

}  // namespace engine
