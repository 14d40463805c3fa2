/*
 * Keeps a tree of objects under a hidden root, searches it, and carries out queued destruction in
 * batches. BuildScope holds back the activation of components while a tree is being built and
 * activates them when the outermost scope closes. Both queues hold Refs, so an entry whose target
 * has died in the meantime is passed over.
 */
#include "engine/core/Scene.h"

#include "engine/core/Component.h"
#include "engine/core/Redraw.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)), root_(new GameObject("", this)) {
    // The root has no parent to switch it on, and the tree searches stop at an inactive node.
    root_->activeInHierarchy_ = true;
}

Scene::~Scene() {
    root_->MarkDestroyPending();
    // Destroy callbacks run while the whole tree still exists; only then is the memory freed.
    root_->RunDestroyCallbacks();
    root_.reset();
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    for (auto& child : root_->children()) out.push_back(child.get());
    return out;
}

namespace {
// Depth first, parent before children. An inactive node hides its whole subtree.
GameObject* FindTag(GameObject* node, std::string_view tag) {
    if (!node->activeInHierarchy()) return nullptr;
    if (node->tag() == tag) return node;
    for (auto& child : node->children()) {
        if (auto* found = FindTag(child.get(), tag)) return found;
    }
    return nullptr;
}
}  // namespace

GameObject* Scene::FindWithTag(std::string_view tag) const {
    // Starting below the root keeps the hidden object, whose tag is also "Untagged", out of the
    // results.
    for (auto& child : root_->children()) {
        if (auto* found = FindTag(child.get(), tag)) return found;
    }
    return nullptr;
}

GameObject* Scene::FindByPath(std::string_view path) const { return root_->Find(path); }

void Scene::QueueDestroy(GameObject* object) {
    if (object == root_.get()) return;
    object->MarkDestroyPending();
    pendingObjects_.emplace_back(object);
}

void Scene::QueueDestroy(Component* component) { pendingComponents_.emplace_back(component); }

void Scene::RunDeferredDestroys() {
    // OnDestroy may destroy more: loop until nothing is pending.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        // The batch is moved out, so callbacks that queue more add to fresh lists instead of the
        // ones being walked.
        auto objects = std::move(pendingObjects_);
        auto components = std::move(pendingComponents_);
        pendingObjects_.clear();
        pendingComponents_.clear();
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c) continue;
            GameObject* owner = c->gameObject();
            c->RunDestroy();
            auto& list = owner->components_;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        for (auto& ref : objects) {
            GameObject* o = ref.Get();
            if (!o) continue;
            // Callbacks for every object in the batch run before any of them is freed, so they can
            // still reach each other.
            o->RunDestroyCallbacks();
        }
        for (auto& ref : objects) {
            GameObject* o = ref.Get();
            // If a parent and its child are both queued, erasing the parent frees the child as
            // well, and the child's Ref then reads as empty.
            if (!o || !o->parent_) continue;
            auto& siblings = o->parent_->children_;
            std::erase_if(siblings, [o](const std::unique_ptr<GameObject>& p) { return p.get() == o; });
        }
        Redraw::Request();
    }
}

namespace {
int gBuildDepth = 0;
std::vector<Ref<Component>>& Deferred() {
    static std::vector<Ref<Component>> deferred;
    return deferred;
}
}  // namespace

BuildScope::BuildScope() { ++gBuildDepth; }
BuildScope::~BuildScope() {
    // Nested scopes only lower the depth: closing an inner one takes it from 2 to 1, and the flush
    // waits for the step from 1 to 0.
    if (--gBuildDepth == 0) Flush();
}
bool BuildScope::Open() { return gBuildDepth > 0; }
void BuildScope::Defer(Component* component) { Deferred().emplace_back(component); }

void BuildScope::Flush() {
    // Awake may create more objects (outside any scope now, so they wake at once).
    auto pending = std::move(Deferred());
    Deferred().clear();
    for (auto& ref : pending) {
        Component* c = ref.Get();
        if (c && c->gameObject()->activeInHierarchy()) c->EnterActive();
    }
}

}  // namespace engine
