#pragma once
// A behaviour attached to a GameObject. Lifecycle: Awake when created (or when its object
// first becomes active), OnEnable/OnDisable, Start before its first Update, Update each
// frame, OnDestroy. Timed sequences started here end with the component.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    // What the canvas looks for in every object of every frame (a graphic to draw, a
    // group's opacity, a mask, a layout): told by the class itself, so that the walk does
    // not ask each component with a cast.
    enum class CanvasRole : uint8_t { None, Graphic, Group, Mask, Layout };

    Component() = default;
    ~Component() override;
    CanvasRole canvasRole() const { return canvasRole_; }

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    void StartCoroutine(Sequence sequence);
    void StopAllCoroutines();

protected:
    explicit Component(CanvasRole role) : canvasRole_(role) {}
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Scene;
    friend class BuildScope;

    void EnterActive();  // the object became active in the hierarchy
    void LeaveActive();  // the object became inactive
    void RunStartIfNeeded();
    void RunDestroy();  // OnDisable (when active), sequences stopped, OnDestroy; once

    GameObject* gameObject_ = nullptr;
    CanvasRole canvasRole_ = CanvasRole::None;
    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnableCalled_ = false;
    bool started_ = false;
    bool destroyed_ = false;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
}  // namespace engine
