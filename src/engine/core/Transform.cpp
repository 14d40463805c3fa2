/*
 * Turns anchors, offsets and scales into canvas rectangles on demand, with no cached result: each
 * query recurses up to the root and works its way back down, handing on the parent's rectangle,
 * matrix and mirror state. Canvas size, safe insets and the mirror switch are shared by all
 * transforms. PlaceOver and SetWorldPosition run the same sums backwards, so a change to the
 * forward layout must be matched in both.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Redraw.h"

namespace engine {

void Transform::SetCanvasSize(Vec2 size, float pixelsPerUnit) {
    // A zero or negative ratio keeps the last one, since SafeArea divides by it.
    if (pixelsPerUnit > 0) pixelsPerUnit_ = pixelsPerUnit;
    if (canvasRect_.width == size.x && canvasRect_.height == size.y) return;
    canvasRect_ = {0, 0, size.x, size.y};
    Redraw::Request();
}

Rect Transform::SafeArea() {
    // Insets are stored in pixels and the canvas is in units: 90 pixels at 3 per unit take 30
    // units off a side.
    const float k = 1 / pixelsPerUnit_;
    const float left = safeInsets_[0] * k, top = safeInsets_[1] * k;
    const float width = std::max(0.0f, canvasRect_.width - left - safeInsets_[2] * k);
    const float height = std::max(0.0f, canvasRect_.height - top - safeInsets_[3] * k);
    return {left, top, width, height};
}

void Transform::SetSafeInsets(float left, float top, float right, float bottom) {
    const float insets[4] = {left, top, right, bottom};
    for (int i = 0; i < 4; ++i) {
        // Infinite, NaN and negative insets all count as none, so the safe area cannot grow past
        // the canvas.
        const float v = std::isfinite(insets[i]) ? std::max(0.0f, insets[i]) : 0.0f;
        if (safeInsets_[i] != v) Redraw::Request();
        safeInsets_[i] = v;
    }
}

void Transform::SetMirrored(bool mirrored) {
    if (mirrored_ == mirrored) return;
    mirrored_ = mirrored;
    Redraw::Request();
}

bool Transform::LaysOutMirrored() const {
    if (!mirrored_) return false;
    // Starts at the parent: an object's own keepLeftToRight governs its children, not its own
    // placing. Resolve follows the same rule, and the two must agree.
    for (GameObject* p = owner_->parent(); p; p = p->parent()) {
        if (p->transform()->keepLeftToRight) return false;
    }
    return true;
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
    // With anchors at the parent's edges, sizeDelta is what the margins take away. Left 10 and
    // right 30 in a parent 100 wide give width 60 and a centre moved by -10, so the object spans
    // 10 to 70.
    sizeDelta = {-(left + right), -(top + bottom)};
    anchoredPosition = {(left - right) * 0.5f, (top - bottom) * 0.5f};
    Redraw::Request();
}

void Transform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
    // Sharing one point for anchor and pivot makes the position a distance between matching edges:
    // anchor x 1 with position x -8 leaves 8 units free at the right.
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

// Solves for a stretched, centred object that covers canvasRect while one of its own units
// measures unitsPerLocal on the canvas.
void Transform::PlaceOver(const Rect& canvasRect, float unitsPerLocal) {
    GameObject* parent = owner_->parent();
    Rect parentLocal = canvasRect_;
    Affine parentMatrix;
    if (parent) {
        parentLocal = parent->transform()->LocalRect();
        parentMatrix = parent->transform()->WorldMatrix();
    }
    // The wanted rectangle in the parent's own space, where anchors and offsets work.
    const Vec2 a = parentMatrix.Inverse({canvasRect.x, canvasRect.y});
    const Vec2 b = parentMatrix.Inverse({canvasRect.xMax(), canvasRect.yMax()});
    // The corners may swap when taken back through a negative scale, hence the minimum and the
    // absolute size.
    const Rect wanted{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    // Both floors keep the divisions here and below away from zero.
    const float scale = std::max(1e-4f, unitsPerLocal / std::max(1e-4f, std::fabs(parentMatrix.scale.x)));
    const Vec2 offset{wanted.center().x - parentLocal.center().x, wanted.center().y - parentLocal.center().y};
    // The size is divided by the scale because scaling shrinks it again. Parent 400 wide, wanted
    // 100, scale 0.5: 100 / 0.5 - 400 = -200, so the object is 200 wide and shows as 100.
    const Vec2 size{wanted.width / scale - parentLocal.width, wanted.height / scale - parentLocal.height};
    // Mirrored, the offset from the centre is read the other way round.
    const Vec2 position{LaysOutMirrored() ? -offset.x : offset.x, offset.y};
    // A repeated call with an unchanged result asks for no redraw, so an idle screen can stay
    // idle.
    if (anchorMin == Vec2{0, 0} && anchorMax == Vec2{1, 1} && pivot == Vec2{0.5f, 0.5f} && anchoredPosition == position &&
        sizeDelta == size && localScale == Vec2{scale, scale}) {
        return;
    }
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = position;
    sizeDelta = size;
    localScale = {scale, scale};
    Redraw::Request();
}

Rect Transform::LocalRectIn(const Rect& parent, bool mirrored) const {
    // Mirroring reflects the horizontal anchors, pivot and offset about the parent's centre.
    const float minX = mirrored ? 1 - anchorMax.x : anchorMin.x;
    // The two anchors trade places as they are reflected, which keeps their order: 0 to 0.25
    // becomes 0.75 to 1.
    const float maxX = mirrored ? 1 - anchorMin.x : anchorMax.x;
    const float pivotX = mirrored ? 1 - pivot.x : pivot.x;
    const float offsetX = mirrored ? -anchoredPosition.x : anchoredPosition.x;
    float ax0 = parent.x + minX * parent.width;
    float ax1 = parent.x + maxX * parent.width;
    float ay0 = parent.y + anchorMin.y * parent.height;
    float ay1 = parent.y + anchorMax.y * parent.height;
    // When both anchors coincide the span is zero and sizeDelta is the size itself.
    float w = (ax1 - ax0) + sizeDelta.x;
    float h = (ay1 - ay0) + sizeDelta.y;
    // The pivot is placed first and the rectangle hung around it. Parent width 200, anchors and
    // pivot 1, offset -10, width 50: pivot at 190, left edge at 140. Mirrored, the left edge lands
    // at 10.
    float px = ax0 + (ax1 - ax0) * pivotX + offsetX;
    float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
    return {px - pivotX * w, py - pivot.y * h, w, h};
}

Affine Transform::MatrixIn(const Rect& local, const Affine& parent, bool mirrored) const {
    const float pivotX = mirrored ? 1 - pivot.x : pivot.x;
    Vec2 pivotPos{local.x + pivotX * local.width, local.y + pivot.y * local.height};
    Affine m;
    // Only scale and offset are combined; localRotation has no part in the matrix, so WorldRect is
    // that of the unrotated object.
    m.scale = parent.scale * localScale;
    // This shift holds the pivot still while scaling: pivot at 100 with scale 0.5 gives a shift of
    // 50, and 100 * 0.5 + 50 = 100.
    Vec2 shift{pivotPos.x * (1 - localScale.x), pivotPos.y * (1 - localScale.y)};
    m.offset = parent.Apply(shift);
    return m;
}

namespace {
// Returns whether t's children lay out mirrored.
bool Resolve(const Transform& t, Rect& local, Affine& matrix) {
    GameObject* parent = t.gameObject()->parent();
    if (!parent) {
        // The root fills the canvas whatever its own anchors say.
        local = Transform::CanvasRect();
        matrix = Affine{};
        return Transform::Mirrored() && !t.keepLeftToRight;
    }
    Rect parentLocal;
    Affine parentMatrix;
    const bool mirrored = Resolve(*parent->transform(), parentLocal, parentMatrix);
    local = t.LocalRectIn(parentLocal, mirrored);
    matrix = t.MatrixIn(local, parentMatrix, mirrored);
    // Once an ancestor has turned mirroring off, false is passed down and nothing deeper can turn
    // it on again.
    return mirrored && !t.keepLeftToRight;
}
}  // namespace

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
    const float pivotX = LaysOutMirrored() ? 1 - pivot.x : pivot.x;
    return m.Apply(Vec2{local.x + pivotX * local.width, local.y + pivot.y * local.height});
}

void Transform::SetWorldPosition(Vec2 canvasPoint) {
    GameObject* parent = owner_->parent();
    Affine parentMatrix;
    if (parent) {
        Rect parentLocal;
        Resolve(*parent->transform(), parentLocal, parentMatrix);
    }
    Rect local = LocalRect();
    const bool mirrored = LaysOutMirrored();
    Vec2 pivotPos{local.x + (mirrored ? 1 - pivot.x : pivot.x) * local.width, local.y + pivot.y * local.height};
    // The difference is taken in the parent's space, where anchoredPosition is measured: under a
    // parent scale of 2, a move of 10 canvas units adds 5. The object's own scale drops out
    // because it leaves the pivot in place.
    Vec2 delta = parentMatrix.Inverse(canvasPoint) - pivotPos;
    // A mirrored object moves right when its offset grows to the left.
    if (mirrored) delta.x = -delta.x;
    SetAnchoredPosition(anchoredPosition + delta);
}

GameObject* Transform::Find(const char* path) const { return owner_->Find(path); }

}  // namespace engine
