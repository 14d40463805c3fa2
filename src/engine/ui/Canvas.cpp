#include "engine/ui/Canvas.h"

#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/Graphic.h"

namespace engine {

float Canvas::ScaleFactor() {
    Renderer* r = Renderer::Current();
    return r ? r->scale() : 1.0f;
}

namespace {
struct DrawVisitor {
    Renderer& renderer;
    void operator()(GameObject* node, const CanvasNode& state) {
        if (state.alpha <= 0) return;
        DrawContext ctx{renderer, state.alpha};
        for (auto& c : node->components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (g && g->enabled()) g->Draw(ctx, state.world);
        }
    }
    void PushClip(const Rect& clip) { renderer.PushClip(clip); }
    void PopClip() { renderer.PopClip(); }
};
struct NoLeave {
    void operator()(GameObject*, const CanvasNode&) {}
};

struct HitVisitor {
    Vec2 point;
    GameObject* hit = nullptr;
    bool hitInteractable = true;
    void operator()(GameObject* node, const CanvasNode& state) {
        if (!state.blocksRaycasts || !state.clip.Contains(point) || !state.world.Contains(point)) return;
        for (auto& c : node->components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (g && g->enabled() && g->raycastTarget) {
                hit = node;
                hitInteractable = state.interactable;
                return;
            }
        }
    }
    void PushClip(const Rect&) {}
    void PopClip() {}
};
}  // namespace

void Canvas::Render(Scene& scene, Renderer& renderer) {
    DrawVisitor draw{renderer};
    NoLeave leave;
    WalkCanvas(scene.root(), draw, leave);
    if (&scene != SceneManager::Persistent()) WalkCanvas(SceneManager::Persistent()->root(), draw, leave);
}

GameObject* Canvas::Raycast(Scene& scene, Vec2 canvasPoint, bool* interactable) {
    HitVisitor hit{canvasPoint};
    NoLeave leave;
    WalkCanvas(SceneManager::Persistent()->root(), hit, leave);
    if (!hit.hit) WalkCanvas(scene.root(), hit, leave);
    if (interactable) *interactable = hit.hitInteractable;
    return hit.hit;
}

}  // namespace engine
