/*
 * Maintains the tree of game objects, in which a parent owns its children and an object owns its
 * components. The effective active state is cached in each object and pushed down the tree when a
 * switch or a move changes it, and components are told on the way. Destroy merely queues the
 * target with its scene; marking the subtree and running the destroy callbacks are separate steps.
 * Changes to the tree ask for a redraw.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Redraw.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

GameObject::~GameObject() {
    // Children first, then components, so that no component outlives the objects it may
    // point into.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    if (!parent) parent = SceneManager::Current()->root();
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), parent->scene_));
    GameObject* raw = object.get();
    raw->parent_ = parent;
    parent->children_.push_back(std::move(object));
    // The state is copied directly because a new object has no components or children to tell.
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
    Redraw::Request();
    return raw;
}

void GameObject::Destroy(GameObject* object) {
    // An object already marked is not queued twice, which covers the descendants of a destroyed
    // object as well.
    if (!object || object->destroyPending_ || !object->scene_) return;
    object->scene_->QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (!component || !component->gameObject_) return;
    component->gameObject_->scene_->QueueDestroy(component);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner is set and the component stored before EnterActive, since Awake and OnEnable may
    // use the object or look up its components.
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    if (activeInHierarchy_) {
        if (BuildScope::Open()) BuildScope::Defer(raw);
        else raw->EnterActive();
    }
    return raw;
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index].get();
}

// An object without a parent answers 0; -1 means that its parent does not list it.
int GameObject::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void GameObject::SetAsLastSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    if (it == siblings.end()) return;
    // Shifts the later siblings forward by one and keeps their order: moving B in A, B, C, D gives
    // A, C, D, B.
    std::rotate(it, it + 1, siblings.end());
    Redraw::Request();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // An object without a parent has nothing above it to switch it off, so its own switch decides.
    PropagateActive(parent_ ? parent_->activeInHierarchy_ : true);
    Redraw::Request();
}

void GameObject::PropagateActive(bool parentActive) {
    bool nowActive = parentActive && activeSelf_ && !destroyPending_;
    // An unchanged state ends the walk, because the subtree below already matches it. A child
    // switched off by itself therefore stays off when its parent comes on, and its descendants are
    // not visited.
    if (nowActive == activeInHierarchy_) return;
    activeInHierarchy_ = nowActive;
    // Callbacks may add components or children: walk by index over what exists now.
    const size_t componentCount = components_.size();
    for (size_t i = 0; i < componentCount && i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (nowActive) {
            // A callback of an earlier component may have deactivated this object again; the rest
            // must not be woken then.
            if (!activeInHierarchy_) break;
            if (BuildScope::Open()) BuildScope::Defer(c);
            else c->EnterActive();
        } else {
            c->LeaveActive();
        }
    }
    const size_t childTotal = children_.size();
    for (size_t i = 0; i < childTotal && i < children_.size(); ++i) {
        // Passes the member and not nowActive, so the children follow a change made by a callback
        // above.
        children_[i]->PropagateActive(activeInHierarchy_);
    }
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (!newParent) newParent = scene_->root();
    // An object without a parent, such as a scene's root, cannot be moved.
    if (newParent == parent_ || !parent_) return;
    // Climbs from the new parent to the top. Meeting this object on the way, or right at the
    // start, would close a loop and cut the subtree off from the scene.
    for (GameObject* p = newParent; p; p = p->parent_) {
        if (p == this) {
            Log::Error("SetParent: an object cannot become a child of its own descendant");
            return;
        }
    }
    // Read while the old parent still applies, to be put back after the move.
    Vec2 worldPos = transform_.WorldPosition();
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    if (it == siblings.end()) return;
    // Ownership is taken out of the list before the erase, which would otherwise destroy this
    // object and its subtree.
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
    if (worldPositionStays) transform_.SetWorldPosition(worldPos);
    // Comes after the relinking, so callbacks see the object under its new parent.
    PropagateActive(newParent->activeInHierarchy_);
    Redraw::Request();
}

// Follows one name per level: "Menu/Play" finds the child Menu and then its child Play. Among
// children of the same name the first wins, inactive ones included. An empty path gives this
// object, and a missing step gives null.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty() && node) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& child : node->children_) {
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(node);
}

// Marks the whole subtree, after which PropagateActive counts these objects as inactive whatever
// their own switch says.
void GameObject::MarkDestroyPending() {
    destroyPending_ = true;
    for (auto& child : children_) child->MarkDestroyPending();
}

// Children are told before the object's own components. The active flag is cleared last because
// RunDestroy reads it to decide whether OnDisable is still due.
void GameObject::RunDestroyCallbacks() {
    const size_t childTotal = children_.size();
    for (size_t i = 0; i < childTotal && i < children_.size(); ++i) children_[i]->RunDestroyCallbacks();
    // The size is read again on each pass, so a component added by a destroy callback is destroyed
    // too.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->RunDestroy();
    activeInHierarchy_ = false;
}

}  // namespace engine
