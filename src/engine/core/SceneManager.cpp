/*
 * Holds the registered scene builders, the current scene and a persistent scene that outlives
 * scene changes, and runs the frame phases over both. LoadScene only records a name; RunDeferred
 * performs the switch after the queued destroys, so a scene isn't torn down under the code that
 * asked for it. LoadSceneNow switches at once.
 */
#include "engine/core/SceneManager.h"

#include <map>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Redraw.h"

namespace engine {
namespace {
struct State {
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::unique_ptr<Scene> current;
    std::unique_ptr<Scene> persistent;
    std::string pending;
    std::vector<std::function<void(Scene&)>> loadedCallbacks;
};
// Built on first use, so scenes can be registered from static initialisers in any order.
State& S() {
    static State state;
    return state;
}

// Collects parents before their children and skips inactive subtrees entirely.
void CollectActive(GameObject* node, std::vector<Component*>& out) {
    if (!node->activeInHierarchy()) return;
    for (auto& c : node->components()) {
        if (c->isActiveAndEnabled()) out.push_back(c.get());
    }
    for (auto& child : node->children()) CollectActive(child.get(), out);
}
}  // namespace

void SceneManager::RegisterScene(std::string name, Builder builder) { S().builders[std::move(name)] = std::move(builder); }

bool SceneManager::HasScene(std::string_view name) { return S().builders.find(name) != S().builders.end(); }

void SceneManager::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been added to the game; staying on the current screen");
        return;
    }
    S().pending = std::string(name);
}

bool SceneManager::LoadSceneNow(std::string_view name) {
    auto it = S().builders.find(name);
    if (it == S().builders.end()) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been added to the game");
        return false;
    }
    // The old scene is gone before the new one exists, so its destroy callbacks can't touch the
    // new tree. An unknown name returns earlier and leaves the old scene in place.
    Unload();
    S().current = std::make_unique<Scene>(std::string(name));
    ++loadCount_;
    {
        // The inner block closes the scope before the loaded callbacks run, so by then the
        // deferred components on active objects have been activated.
        BuildScope scope;
        it->second(*S().current);
    }
    Redraw::Request();
    for (auto& cb : S().loadedCallbacks) cb(*S().current);
    return true;
}

Scene* SceneManager::Current() {
    // An empty scene is made on demand, so callers never get null.
    if (!S().current) S().current = std::make_unique<Scene>("Untitled");
    return S().current.get();
}

Scene* SceneManager::Persistent() {
    if (!S().persistent) S().persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    return S().persistent.get();
}

// Moves the whole top-level branch that contains the object, not just the object. For
// "Canvas/Menu" it is Canvas that moves. A scene's hidden root has no parent and is left alone.
void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->parent_) return;
    while (object->parent_->parent_) object = object->parent_;
    Scene* target = Persistent();
    if (object->scene_ == target) return;
    object->SetParent(target->root());
    // Every descendant needs the new scene pointer too; an explicit stack visits them without
    // recursion.
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->scene_ = target;
        for (auto& child : o->children_) stack.push_back(child.get());
    }
}

const std::string& SceneManager::PendingLoad() { return S().pending; }

void SceneManager::Unload() {
    S().current.reset();
    Sequences::Clear();
}

void SceneManager::UnloadAll() {
    S().current.reset();
    S().persistent.reset();
    // A load asked for by a scene that is gone must not replace the next one.
    S().pending.clear();
    Sequences::Clear();
}

void SceneManager::ClearRegistry() {
    S().builders.clear();
    S().loadedCallbacks.clear();
    S().pending.clear();
}

void SceneManager::RunUpdate() {
    // Raw pointers are enough here because destruction is deferred to RunDeferred, after this
    // walk.
    std::vector<Component*> active;
    CollectActive(Current()->root(), active);
    if (S().persistent) CollectActive(S().persistent->root(), active);
    // Objects created during this walk start next frame; removals wait for the frame's end.
    for (Component* c : active) {
        // Checked again because an earlier Start may have switched this component off. All Starts
        // run before the first Update, so an Update can rely on what the others set up.
        if (c->isActiveAndEnabled()) c->RunStartIfNeeded();
    }
    for (Component* c : active) {
        if (c->isActiveAndEnabled() && c->started_) c->Update();
    }
}

void SceneManager::RunSequences() { Sequences::RunFramePhase(); }
void SceneManager::RunEndOfFrame() { Sequences::RunEndOfFramePhase(); }

void SceneManager::RunDeferred() {
    if (S().current) S().current->RunDeferredDestroys();
    if (S().persistent) S().persistent->RunDeferredDestroys();
    if (!S().pending.empty()) {
        // The request is moved out and cleared before loading, so a LoadScene call made while the
        // new scene is being built survives until the next RunDeferred.
        std::string name = std::move(S().pending);
        S().pending.clear();
        LoadSceneNow(name);
    }
}

void SceneManager::OnSceneLoaded(std::function<void(Scene&)> callback) { S().loadedCallbacks.push_back(std::move(callback)); }

}  // namespace engine
