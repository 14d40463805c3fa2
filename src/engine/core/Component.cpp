/*
 * Drives a component's lifecycle from a few flags. Awake and Start run at most once, and
 * onEnableCalled_ pairs OnEnable with OnDisable, whichever of the enabled switch, the object's
 * activity or destruction causes the change. While a BuildScope is open, entry into the active
 * state is handed to it instead of being run at once.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Redraw.h"
#include "engine/core/Scene.h"

namespace engine {

Component::~Component() { Sequences::StopAll(this); }

Transform* Component::transform() const { return gameObject_->transform(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    Redraw::Request();  // a graphic switched on or off changes the screen
    if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
    if (value) {
        if (BuildScope::Open()) BuildScope::Defer(this);
        else EnterActive();
    } else if (onEnableCalled_) {
        // Cleared before the callback, so a nested switch-off inside OnDisable does not call it
        // again.
        onEnableCalled_ = false;
        OnDisable();
    }
}

void Component::EnterActive() {
    if (destroyed_) return;
    // Awake runs even when the component is disabled; OnEnable waits until it is enabled.
    if (!awoken_) {
        awoken_ = true;
        Awake();
    }
    // Checked after Awake, which may itself have disabled the component or deactivated its object.
    if (enabled_ && !onEnableCalled_ && gameObject_->activeInHierarchy()) {
        onEnableCalled_ = true;
        OnEnable();
    }
}

void Component::LeaveActive() {
    if (onEnableCalled_) {
        onEnableCalled_ = false;
        OnDisable();
    }
    // Deactivating an object ends its sequences.
    StopAllCoroutines();
}

void Component::RunStartIfNeeded() {
    if (!started_ && awoken_) {
        started_ = true;
        Start();
    }
}

void Component::RunDestroy() {
    if (destroyed_) return;
    if (gameObject_->activeInHierarchy()) LeaveActive();
    StopAllCoroutines();
    // A component that was never awoken gets no OnDestroy, so the two stay matched.
    if (awoken_) OnDestroy();
    destroyed_ = true;
}

void Component::StartCoroutine(Sequence sequence) {
    if (destroyed_ || !gameObject_ || !gameObject_->activeInHierarchy()) {
        // Deactivation ends sequences, so one started on an inactive object would never run.
        Log::Warning("A timed sequence was not started because its object '" +
                     (gameObject_ ? gameObject_->name() : std::string()) + "' is inactive");
        return;
    }
    Sequences::Start(this, std::move(sequence));
}

void Component::StopAllCoroutines() { Sequences::StopAll(this); }

}  // namespace engine
