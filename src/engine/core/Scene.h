#pragma once
// A scene: one tree of objects under a hidden root, built by a registered builder.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();

    const std::string& name() const { return name_; }
    GameObject* root() const { return root_.get(); }
    std::vector<GameObject*> RootObjects() const;

    // Active objects of this scene only, in tree order.
    template <class T>
    T* FindObjectOfType() const {
        return root_->GetComponentInChildren<T>(false);
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        return root_->GetComponentsInChildren<T>(false);
    }
    GameObject* FindWithTag(std::string_view tag) const;
    GameObject* FindByPath(std::string_view path) const;  // "Canvas/Menu/btnPlay"

    // Deferred destruction, run at the end of the frame.
    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);
    void RunDeferredDestroys();

private:
    std::string name_;
    std::unique_ptr<GameObject> root_;
    std::vector<Ref<GameObject>> pendingObjects_;
    std::vector<Ref<Component>> pendingComponents_;
};

// While a BuildScope is open, Awake/OnEnable of new components wait until the whole tree
// is built (the scene or template builder returns), so that an Awake sees its children
// and the references the builder wires after creating it.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
    static bool Open();
    static void Defer(Component* component);

private:
    static void Flush();
};

}  // namespace engine
