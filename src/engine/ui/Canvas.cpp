#include "engine/ui/Canvas.h"

#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapingBudget.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

Vec2 Canvas::Size() {
    const Rect r = Transform::CanvasRect();
    return {r.width, r.height};
}

float Canvas::ScaleFactor() {
    Renderer* r = Renderer::Current();
    return r ? r->scale() : 1.0f;
}

namespace {
// Whether this node paints the whole canvas opaquely, so nothing drawn before it shows.
bool CoversCanvas(GameObject* node, const CanvasNode& state) {
    const Rect canvas = Transform::CanvasRect();
    if (state.alpha < 1 || state.world.x > 0 || state.world.y > 0 || state.world.xMax() < canvas.width ||
        state.world.yMax() < canvas.height || state.clip.x > 0 || state.clip.y > 0) {
        return false;
    }
    for (auto& c : node->components()) {
        auto* image = dynamic_cast<Image*>(c.get());
        if (image && image->enabled() && !image->sprite() && image->type == Image::Type::Simple && image->ringThickness <= 0 &&
            image->cornerRadius <= 0 && image->color().a * image->tint().a >= 1) {
            return true;
        }
    }
    return false;
}

// Finds the last opaque full-canvas cover in drawing order.
struct CoverVisitor {
    long order = 0;
    long lastCover = -1;
    void operator()(GameObject* node, const CanvasNode& state) {
        if (CoversCanvas(node, state)) lastCover = order;
        ++order;
    }
    void PushClip(const Rect&) {}
    void PopClip() {}
};

struct DrawVisitor {
    Renderer& renderer;
    long skipBefore = -1;  // nodes hidden under a later opaque cover are not drawn
    long order = 0;
    void operator()(GameObject* node, const CanvasNode& state) {
        if (order++ < skipBefore) return;
        if (state.alpha <= 0) return;
        DrawContext ctx{renderer, state.alpha, state.mirrored};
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

namespace {
std::vector<Ref<GameObject>>& Preparations() {
    static std::vector<Ref<GameObject>> pending;
    return pending;
}
}  // namespace

void Canvas::PrepareWhileHidden(GameObject* layer) {
    // Layers of scenes that were left before they could be prepared are dropped.
    std::erase_if(Preparations(), [](const Ref<GameObject>& ref) { return !ref; });
    Preparations().emplace_back(layer);
}

void Canvas::RunPreparations(Renderer& renderer) {
    auto pending = std::move(Preparations());
    Preparations().clear();
    if (pending.empty()) return;
    SDL_Renderer* sdl = renderer.sdl();
    SDL_Texture* scratch = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, renderer.outputWidth(),
                                             renderer.outputHeight());
    if (!scratch) return;
    SDL_Texture* previous = SDL_GetRenderTarget(sdl);
    SDL_SetRenderTarget(sdl, scratch);
    ShapingBudget::SetUnlimited(true);
    DrawVisitor draw{renderer};
    NoLeave leave;
    for (auto& ref : pending) {
        if (GameObject* layer = ref.Get()) WalkSubtreeIncludingHidden(layer, draw, leave);
    }
    ShapingBudget::SetUnlimited(false);
    SDL_SetRenderTarget(sdl, previous);
    SDL_DestroyTexture(scratch);
}

void Canvas::Render(Scene& scene, Renderer& renderer) {
    NoLeave leave;
    Scene* persistent = &scene != SceneManager::Persistent() ? SceneManager::Persistent() : nullptr;
    CoverVisitor covers;
    WalkCanvas(scene.root(), covers, leave);
    if (persistent) WalkCanvas(persistent->root(), covers, leave);
    DrawVisitor draw{renderer, covers.lastCover};
    WalkCanvas(scene.root(), draw, leave);
    if (persistent) WalkCanvas(persistent->root(), draw, leave);
}

void Canvas::Layout(Scene& scene) {
    NoLeave leave;
    CoverVisitor none;
    WalkCanvas(scene.root(), none, leave);
    if (&scene != SceneManager::Persistent()) WalkCanvas(SceneManager::Persistent()->root(), none, leave);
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
