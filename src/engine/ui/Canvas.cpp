#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Redraw.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapingBudget.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LookHasher.h"
#include "engine/ui/Text.h"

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

// One object as the frame's walk found it.
struct Visit {
    GameObject* node;
    CanvasNode state;
};

// The one walk of a frame: every active object in drawing order, and the last opaque
// full-canvas cover (nothing before it shows).
struct VisitCollector {
    std::vector<Visit>& visits;
    long lastCover = -1;
    void operator()(GameObject* node, const CanvasNode& state) {
        if (CoversCanvas(node, state)) lastCover = static_cast<long>(visits.size());
        visits.push_back({node, state});
    }
    void PushClip(const Rect&) {}
    void PopClip() {}
};

void PrepareNode(Renderer& renderer, GameObject* node, const CanvasNode& state) {
    if (state.alpha <= 0) return;
    DrawContext ctx{renderer, state.alpha, state.mirrored, state.scale, state.textScale};
    for (auto& c : node->components()) {
        if (c->canvasRole() != Component::CanvasRole::Graphic || !c->enabled()) continue;
        static_cast<Graphic*>(c.get())->PrepareDraw(ctx, state.world);
    }
}

void DrawNode(Renderer& renderer, GameObject* node, const CanvasNode& state) {
    DrawContext ctx{renderer, state.alpha, state.mirrored, state.scale, state.textScale};
    for (auto& c : node->components()) {
        if (c->canvasRole() != Component::CanvasRole::Graphic || !c->enabled()) continue;
        static_cast<Graphic*>(c.get())->Draw(ctx, state.world);
    }
}

// Draws a subtree as the walk meets it (a hidden layer prepared off-screen).
struct DrawVisitor {
    Renderer& renderer;
    void operator()(GameObject* node, const CanvasNode& state) {
        if (state.alpha > 0) DrawNode(renderer, node, state);
    }
    void PushClip(const Rect& clip) { renderer.PushClip(clip); }
    void PopClip() { renderer.PopClip(); }
};
// What one drawn object looked like in a frame: where it drew (its rectangle grown by
// what may spill over it: shadows, rotation), and a summary of its look.
struct LookEntry {
    GameObject* node = nullptr;
    Rect area;
    uint64_t look = 0;
    long order = 0;  // its place in drawing order
    // An object of which only a part moved (a bar's edge): the look of the rest, and
    // where the moving part is.
    bool hasPart = false;
    uint64_t restLook = 0;
    Rect part;
};

bool Overlap(const Rect& a, const Rect& b) { return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax(); }

// The looks of the objects that draw something, in drawing order.
struct LookCollector {
    std::vector<LookEntry> entries;
    bool unknown = false;  // a graphic that cannot tell its look: redraw everything
    void Add(GameObject* node, const CanvasNode& state, long order) {
        if (state.alpha <= 0) return;
        LookHasher hash;
        int drawing = 0;
        float overhang = 0;
        Graphic* only = nullptr;
        for (auto& c : node->components()) {
            if (c->canvasRole() != Component::CanvasRole::Graphic || !c->enabled()) continue;
            auto* g = static_cast<Graphic*>(c.get());
            const uint64_t look = g->LookHash();
            if (look == Graphic::kLookUnknown) unknown = true;
            hash.Add(look);
            overhang = std::max(overhang, g->Overhang(state.world));
            ++drawing;
            only = g;
        }
        if (drawing == 0) return;
        // A soft shadow reaches 16 units past its card (more in a scaled frame); a turned
        // picture its half diagonal.
        Rect area = state.world;
        float grow = 20 * std::max(1.0f, state.scale) + overhang;
        if (node->transform()->localRotation != 0) {
            grow += 0.5f * std::hypot(area.width, area.height) - 0.5f * std::min(area.width, area.height);
        }
        area = Rect{area.x - grow, area.y - grow, area.width + 2 * grow, area.height + 2 * grow}.Intersect(state.clip);
        hash.Add(state.world).Add(state.alpha).Add(state.clip).Add(uint64_t(state.mirrored));
        LookEntry entry;
        entry.node = node;
        entry.area = area;
        entry.look = hash.Get();
        entry.order = order;
        uint64_t rest = 0;
        Rect part;
        if (drawing == 1 && only->MovingPart(state.world, state.mirrored, rest, part)) {
            entry.hasPart = true;
            entry.restLook =
                LookHasher().Add(rest).Add(state.world).Add(state.alpha).Add(state.clip).Add(uint64_t(state.mirrored)).Get();
            entry.part = part.Intersect(state.clip);
        }
        entries.push_back(entry);
    }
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
struct Preparation {
    Ref<GameObject> layer;
    bool showWhenDone = false;
    Uint64 since = 0;  // when it was asked to show
    // Prepared from the next frame on, when its components have started and placed it.
    long askedInFrame = Time::frameCount;
    // Prepared again in every frame while this shows over it (what it makes late is made too).
    bool underCover = false;
    Ref<GameObject> cover;
};
std::vector<Preparation>& Preparations() {
    static std::vector<Preparation> pending;
    return pending;
}
// Layers of scenes that were left before they could be prepared are dropped.
void DropDestroyedLayers() {
    std::erase_if(Preparations(), [](const Preparation& p) { return !p.layer || (p.underCover && !p.cover); });
}
bool LabelsPending(GameObject* layer) {
    for (Text* text : layer->GetComponentsInChildren<Text>(true)) {
        if (text->Pending()) return true;
    }
    return false;
}
void Show(GameObject* layer) {
    layer->SetActive(true);
    Redraw::Request();
}
}  // namespace

void Canvas::PrepareWhileHidden(GameObject* layer) {
    DropDestroyedLayers();
    Preparations().push_back({layer, false, 0, Time::frameCount, false, nullptr});
}

void Canvas::PrepareUnderCover(GameObject* layer, GameObject* cover) {
    DropDestroyedLayers();
    Preparations().push_back({layer, false, 0, Time::frameCount, true, cover});
}

void Canvas::SetPreparing(bool on) {
    preparing_ = on;
    if (on) return;
    for (Preparation& p : Preparations()) {
        if (p.showWhenDone && p.layer) Show(p.layer.Get());
    }
    std::erase_if(Preparations(), [](const Preparation& p) { return !p.layer || p.showWhenDone; });
}

bool Canvas::HasPreparations() {
    if (!preparing_) return false;
    DropDestroyedLayers();
    return !Preparations().empty();
}

void Canvas::ShowWhenPrepared(GameObject* layer) {
    if (!preparing_) {
        Show(layer);
        return;
    }
    layer->SetActive(false);
    DropDestroyedLayers();
    Preparations().push_back({layer, true, SDL_GetPerformanceCounter(), Time::frameCount, false, nullptr});
}

namespace {
// Draws a hidden layer for its caches until the frame's time for it is spent.
struct PrepareVisitor {
    DrawVisitor draw;
    Uint64 deadline;
    bool outOfTime = false;
    void operator()(GameObject* node, const CanvasNode& state) {
        if (outOfTime || SDL_GetPerformanceCounter() > deadline) {
            outOfTime = true;
            return;
        }
        draw(node, state);
    }
    void PushClip(const Rect& clip) { draw.PushClip(clip); }
    void PopClip() { draw.PopClip(); }
};
}  // namespace

void Canvas::RunPreparations(Renderer& renderer, double milliseconds) {
    // A layer not finished in this frame's time goes on in the next frame; one waiting to be
    // shown is shown after a tenth of a second however far it got, so no question waits on it.
    constexpr double kMostSecondsAShownLayerWaits = 0.1;
    auto& pending = Preparations();
    DropDestroyedLayers();
    if (pending.empty()) return;
    const Uint64 now = SDL_GetPerformanceCounter();
    const auto longest = static_cast<Uint64>(kMostSecondsAShownLayerWaits * double(SDL_GetPerformanceFrequency()));
    for (Preparation& p : pending) {
        if (p.showWhenDone && now - p.since > longest) {
            Show(p.layer.Get());
            p.layer = nullptr;
        }
    }
    DropDestroyedLayers();
    if (pending.empty()) return;
    SDL_Renderer* sdl = renderer.sdl();
    // What matters is that labels and shapes are made; the pixels may fall outside a
    // small target, which costs nothing to clear.
    SDL_Texture* scratch = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 16, 16);
    if (!scratch) return;
    SDL_Texture* previous = SDL_GetRenderTarget(sdl);
    SDL_SetRenderTarget(sdl, scratch);
    ShapingBudget::BeginPreparation(milliseconds);
    const Uint64 deadline =
        SDL_GetPerformanceCounter() + static_cast<Uint64>(milliseconds * 1e-3 * double(SDL_GetPerformanceFrequency()));
    NoLeave leave;
    for (size_t i = 0; i < pending.size();) {
        Preparation& p = pending[i];
        if (p.underCover && !p.cover->activeInHierarchy()) {
            pending.erase(pending.begin() + static_cast<long>(i));
            continue;
        }
        if (p.askedInFrame == Time::frameCount) {
            ++i;
            continue;
        }
        PrepareVisitor prepare{DrawVisitor{renderer}, deadline};
        if (p.layer) WalkSubtreeIncludingHidden(p.layer.Get(), prepare, leave);
        if (prepare.outOfTime || ShapingBudget::Refused()) break;
        if (p.underCover) {
            ++i;
            continue;
        }
        if (p.layer && p.showWhenDone) {
            // Its labels are still being made on the worker: they are taken when it is
            // walked again in a later frame, which costs next to nothing.
            if (LabelsPending(p.layer.Get())) {
                ++i;
                continue;
            }
            Show(p.layer.Get());
        }
        pending.erase(pending.begin() + static_cast<long>(i));
    }
    SDL_SetRenderTarget(sdl, previous);
    SDL_DestroyTexture(scratch);
}

namespace {
// The looks of the last frame drawn, to compare the next one with.
std::vector<LookEntry>& LastLooks() {
    static std::vector<LookEntry> looks;
    return looks;
}

// Grows an area (none yet: nullopt) to take in a rectangle.
void AddToArea(std::optional<Rect>& area, const Rect& r) {
    if (r.width <= 0 || r.height <= 0) return;
    if (!area) {
        area = r;
        return;
    }
    const float x0 = std::min(area->x, r.x), y0 = std::min(area->y, r.y);
    const float x1 = std::max(area->xMax(), r.xMax()), y1 = std::max(area->yMax(), r.yMax());
    area = Rect{x0, y0, x1 - x0, y1 - y0};
}

// The part of the canvas whose pixels change between two frames: where objects changed
// their look or place, and where objects came, went or changed places in drawing order.
Rect ChangedArea(const std::vector<LookEntry>& before, const std::vector<LookEntry>& now) {
    std::optional<Rect> changed;
    auto add = [&](const Rect& r) { AddToArea(changed, r); };
    auto compare = [&](const LookEntry& was, const LookEntry& is) {
        if (was.look == is.look && was.area == is.area) return;
        if (was.hasPart && is.hasPart && was.restLook == is.restLook && was.area == is.area) {
            // Only its moving part moved: the pixels between where it was and where it is.
            add(was.part);
            add(is.part);
            return;
        }
        add(was.area);
        add(is.area);
    };
    bool sameObjects = before.size() == now.size();
    for (size_t i = 0; sameObjects && i < now.size(); ++i) sameObjects = before[i].node == now[i].node;
    if (sameObjects) {
        for (size_t i = 0; i < now.size(); ++i) compare(before[i], now[i]);
        return changed.value_or(Rect{0, 0, 0, 0});
    }
    // Objects kept in the same order are compared; every other one, gone, new or moved in
    // the order, changes all of its area, before and now.
    std::unordered_map<const GameObject*, size_t> wasAt;
    wasAt.reserve(before.size());
    for (size_t i = 0; i < before.size(); ++i) wasAt.emplace(before[i].node, i);
    std::vector<bool> kept(before.size(), false);
    size_t lastKept = 0;
    bool any = false;
    for (const LookEntry& is : now) {
        auto it = wasAt.find(is.node);
        if (it != wasAt.end() && (!any || it->second > lastKept)) {
            compare(before[it->second], is);
            kept[it->second] = true;
            lastKept = it->second;
            any = true;
        } else {
            add(is.area);
        }
    }
    for (size_t i = 0; i < before.size(); ++i) {
        if (!kept[i]) add(before[i].area);
    }
    return changed.value_or(Rect{0, 0, 0, 0});
}

// Where the objects of the last frame are all drawn again unchanged and new ones follow
// them (a layer opened on top): the index of the first new one.
std::optional<size_t> AddedOnTop(const std::vector<LookEntry>& before, const std::vector<LookEntry>& now) {
    if (now.size() <= before.size()) return std::nullopt;
    for (size_t i = 0; i < before.size(); ++i) {
        if (before[i].node != now[i].node || before[i].look != now[i].look || before[i].area != now[i].area) return std::nullopt;
    }
    return before.size();
}
}  // namespace

bool Canvas::Render(Scene& scene, Renderer& renderer) {
    NoLeave leave;
    Scene* persistent = &scene != SceneManager::Persistent() ? SceneManager::Persistent() : nullptr;
    static std::vector<Visit> visits;  // kept between frames for its capacity
    visits.clear();
    VisitCollector walk{visits};
    WalkCanvas(scene.root(), walk, leave);
    if (persistent) WalkCanvas(persistent->root(), walk, leave);

    // Where the picture stays from frame to frame, only what changed is drawn again: the
    // objects whose look or place changed, and everything that overlaps them.
    LookCollector looks;
    looks.entries.reserve(LastLooks().size());
    for (long i = std::max(0L, walk.lastCover); i < static_cast<long>(visits.size()); ++i) {
        looks.Add(visits[i].node, visits[i].state, i);
    }
    std::optional<SDL_Rect> region;
    // Drawn over the last picture, not afresh: only the new objects of a layer opened on top.
    bool overlay = false;
    long firstDrawn = walk.lastCover;
    if (partialRedraw_ && renderer.RetainsPicture() && !renderer.PictureInvalid() && !looks.unknown) {
        std::optional<Rect> changed;
        if (std::optional<size_t> added = AddedOnTop(LastLooks(), looks.entries)) {
            for (size_t i = *added; i < looks.entries.size(); ++i) AddToArea(changed, looks.entries[i].area);
            if (!changed) changed = Rect{0, 0, 0, 0};
            firstDrawn = looks.entries[*added].order;
            overlay = true;
        } else {
            changed = ChangedArea(LastLooks(), looks.entries);
        }
        if (changed) {
            // Whole pixels around the area.
            const Rect screen = renderer.CanvasToScreen(*changed);
            const int x0 = std::max(0, static_cast<int>(std::floor(screen.x)) - 1);
            const int y0 = std::max(0, static_cast<int>(std::floor(screen.y)) - 1);
            const int x1 = std::min(renderer.outputWidth(), static_cast<int>(std::ceil(screen.xMax())) + 1);
            const int y1 = std::min(renderer.outputHeight(), static_cast<int>(std::ceil(screen.yMax())) + 1);
            if (changed->width <= 0 || changed->height <= 0 || x1 <= x0 || y1 <= y0) {
                LastLooks() = std::move(looks.entries);
                ++partialFrames_;
                return false;  // nothing looks different: the last picture stands
            }
            // A large change is drawn whole, unless what lies under it stays.
            if (overlay || double(x1 - x0) * (y1 - y0) < 0.5 * renderer.outputWidth() * renderer.outputHeight()) {
                region = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
                ++partialFrames_;
            }
        }
    }
    LastLooks() = std::move(looks.entries);
    overlayFrames_ += overlay ? 1 : 0;
    if (overlay) renderer.BeginOverlay(*region);
    else renderer.BeginRegion(region ? &*region : nullptr);
    // Only the objects that draw something, and of them, in a partial frame, those that
    // reach into the region: the others would only be clipped away.
    std::optional<Rect> within;
    if (region) {
        const float scale = renderer.scale();
        const Vec2 offset = renderer.offset();
        within = Rect{(region->x - offset.x) / scale, (region->y - offset.y) / scale, region->w / scale, region->h / scale};
    }
    auto drawn = [&](const LookEntry& entry) { return entry.order >= firstDrawn && (!within || Overlap(entry.area, *within)); };
    // A frame that must be complete shapes its new labels itself: the text worker takes
    // its share of them meanwhile.
    if (ShapingBudget::MustBeComplete()) {
        for (const LookEntry& entry : LastLooks()) {
            if (drawn(entry)) PrepareNode(renderer, entry.node, visits[entry.order].state);
        }
    }
    const Rect* clip = nullptr;
    for (const LookEntry& entry : LastLooks()) {
        if (!drawn(entry)) continue;
        const CanvasNode& state = visits[entry.order].state;
        // A clip as large as everything is no clip.
        const Rect* wanted = state.clip.width < 1e5f ? &state.clip : nullptr;
        if (wanted != clip && (!wanted || !clip || !(*wanted == *clip))) renderer.SetClip(wanted);
        clip = wanted;
        DrawNode(renderer, entry.node, state);
    }
    if (clip) renderer.SetClip(nullptr);
    return true;
}

void Canvas::Layout(Scene& scene) {
    NoLeave leave;
    struct {
        void operator()(GameObject*, const CanvasNode&) {}
        void PushClip(const Rect&) {}
        void PopClip() {}
    } none;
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
