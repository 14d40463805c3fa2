#pragma once
// The one walk over the canvas that drawing and pointer hits share: for every active
// object, in drawing order, its rectangle on the canvas, its opacity, its clip and whether
// it takes input. Layout controllers place their children on the way down.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

struct CanvasNode {
    Rect world;
    float alpha = 1;
    Rect clip{-1e6f, -1e6f, 2e6f, 2e6f};
    bool interactable = true;
    bool blocksRaycasts = true;
    bool mirrored = false;  // laid out right to left (its own drawing mirrors pointing icons)
    // The scale of the transform chain: corners, outlines and shadows grow with it, so a
    // screen laid out in a scaled frame looks as it does at 1.
    float scale = 1;
    float textScale = 1;  // the part of it that layouts make (Transform::layoutScale)
};

namespace detail {
template <class Enter, class Leave>
void WalkNode(GameObject* node, const Rect& parentLocal, const Affine& parentMatrix, CanvasNode state, Enter& enter, Leave& leave,
              bool includeInactive = false) {
    if (!includeInactive && !node->activeInHierarchy()) return;
    Transform& t = *node->transform();
    Rect local = t.LocalRectIn(parentLocal, state.mirrored);
    Affine matrix = t.MatrixIn(local, parentMatrix, state.mirrored);
    state.world = matrix.Apply(local);
    state.scale = std::min(std::fabs(matrix.scale.x), std::fabs(matrix.scale.y));
    if (t.layoutScale) state.textScale *= std::min(std::fabs(t.localScale.x), std::fabs(t.localScale.y));
    bool masked = false;
    for (auto& c : node->components()) {
        if (!c->enabled()) continue;
        switch (c->canvasRole()) {
            case Component::CanvasRole::Group: {
                auto* group = static_cast<CanvasGroup*>(c.get());
                state.alpha *= group->alpha();
                state.interactable = state.interactable && group->interactable;
                state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
                break;
            }
            case Component::CanvasRole::Mask: masked = true; break;
            case Component::CanvasRole::Layout: static_cast<LayoutController*>(c.get())->ApplyLayout(local); break;
            default: break;
        }
    }
    enter(node, state);
    if (t.keepLeftToRight) state.mirrored = false;
    if (masked) state.clip = state.clip.Intersect(state.world);
    if (masked) enter.PushClip(state.clip);
    const size_t count = node->children().size();
    for (size_t i = 0; i < count; ++i) {
        WalkNode(node->children()[i].get(), local, matrix, state, enter, leave, includeInactive);
    }
    if (masked) enter.PopClip();
    leave(node, state);
}
}  // namespace detail

// enter(node, state) before the children, enter.PushClip/PopClip around masked children,
// leave(node, state) after them.
template <class Enter, class Leave>
void WalkCanvas(GameObject* sceneRoot, Enter& enter, Leave& leave) {
    CanvasNode state;
    state.mirrored = Transform::Mirrored();
    const Rect canvas = Transform::CanvasRect();
    Affine identity;
    const size_t count = sceneRoot->children().size();
    for (size_t i = 0; i < count; ++i) {
        detail::WalkNode(sceneRoot->children()[i].get(), canvas, identity, state, enter, leave);
    }
}

}  // namespace engine

namespace engine {

// The same walk over one subtree, hidden parts included, laid out where it would show.
template <class Enter, class Leave>
void WalkSubtreeIncludingHidden(GameObject* root, Enter& enter, Leave& leave) {
    GameObject* parent = root->parent();
    Rect parentLocal = Transform::CanvasRect();
    Affine parentMatrix;
    CanvasNode state;
    state.mirrored = root->transform()->LaysOutMirrored();
    if (parent && parent->parent()) {
        parentLocal = parent->transform()->LocalRect();
        parentMatrix = parent->transform()->WorldMatrix();
    }
    detail::WalkNode(root, parentLocal, parentMatrix, state, enter, leave, true);
}

}  // namespace engine
