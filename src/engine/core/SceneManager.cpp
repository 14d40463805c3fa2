/*
 * Keeps one replaceable scene and one long-lived scene, and walks both in each update. A load
 * request made during a frame only stores a name; RunDeferred acts on it after the queued
 * destroys, so a scene is not torn down while its own components are still on the call stack.
 * Loading then runs in a fixed order: old scene gone, new tree built, observers told.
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
State& TheState() {
    static State state;
    return state;
}

// Parents come before their children, and an inactive object cuts off its whole branch.
void CollectActive(GameObject* node, std::vector<Component*>& out) {
    if (!node->activeInHierarchy()) return;
    for (auto& c : node->components()) {
        if (c->isActiveAndEnabled()) out.push_back(c.get());
    }
    for (auto& child : node->children()) CollectActive(child.get(), out);
}
}  // namespace

void SceneManager::RegisterScene(std::string name, Builder builder) { TheState().builders[std::move(name)] = std::move(builder); }

bool SceneManager::HasScene(std::string_view name) { return TheState().builders.find(name) != TheState().builders.end(); }

void SceneManager::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been added to the game; staying on the current screen");
        return;
    }
    // Only one request is kept: a second call in the same frame replaces the first.
    TheState().pending = std::string(name);
}

bool SceneManager::LoadSceneNow(std::string_view name) {
    auto it = TheState().builders.find(name);
    if (it == TheState().builders.end()) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been added to the game");
        return false;
    }
    Unload();
    TheState().current = std::make_unique<Scene>(std::string(name));
    ++loadCount_;
    {
        // The inner block closes the scope before the observers run, so the deferred Awake and
        // OnEnable calls come first and the observers see a finished scene.
        BuildScope scope;
        it->second(*TheState().current);
    }
    Redraw::Request();
    for (auto& cb : TheState().loadedCallbacks) cb(*TheState().current);
    return true;
}

Scene* SceneManager::Current() {
    // Callers get an empty scene rather than null before the first load; it does not raise the
    // load count.
    if (!TheState().current) TheState().current = std::make_unique<Scene>("Untitled");
    return TheState().current.get();
}

Scene* SceneManager::Persistent() {
    if (!TheState().persistent) TheState().persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    return TheState().persistent.get();
}

// With hidden root > Canvas > Card, passing Card moves Canvas and all below it. The hidden root
// has no parent, so passing it does nothing.
void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->parent_) return;
    while (object->parent_->parent_) object = object->parent_;
    Scene* target = Persistent();
    if (object->scene_ == target) return;
    object->SetParent(target->root());
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // Every object keeps its own scene pointer, so the whole subtree is rewritten, not just
        // its top.
        o->scene_ = target;
        for (auto& child : o->children_) stack.push_back(child.get());
    }
}

const std::string& SceneManager::PendingLoad() { return TheState().pending; }

void SceneManager::Unload() {
    TheState().current.reset();
    // This drops the sequences of persistent objects too, although the objects themselves stay.
    Sequences::Clear();
}

void SceneManager::UnloadAll() {
    TheState().current.reset();
    TheState().persistent.reset();
    // A load asked for by a scene that is gone must not replace the next one.
    TheState().pending.clear();
    Sequences::Clear();
}

void SceneManager::ClearRegistry() {
    TheState().builders.clear();
    TheState().loadedCallbacks.clear();
    TheState().pending.clear();
}

void SceneManager::RunUpdate() {
    // The list of a frame keeps its room for the next one (a frame inside a frame, as a
    // test may step, takes a list of its own).
    static std::vector<Component*> spare;
    std::vector<Component*> active = std::move(spare);
    active.clear();
    CollectActive(Current()->root(), active);
    if (TheState().persistent) CollectActive(TheState().persistent->root(), active);
    // Objects created during this walk start next frame; removals wait for the frame's end.
    for (Component* c : active) {
        // Every Start runs before the first Update. The state is checked again in both loops
        // because an earlier component may have switched this one off since the list was made.
        if (c->isActiveAndEnabled()) c->RunStartIfNeeded();
    }
    for (Component* c : active) {
        // A component that was off during the Start pass and came on during this one has not
        // started, so it waits for the next frame.
        if (c->isActiveAndEnabled() && c->started_) c->Update();
    }
    spare = std::move(active);
}

void SceneManager::RunSequences() { Sequences::RunFramePhase(); }
void SceneManager::RunEndOfFrame() { Sequences::RunEndOfFramePhase(); }

void SceneManager::RunDeferred() {
    if (TheState().current) TheState().current->RunDeferredDestroys();
    if (TheState().persistent) TheState().persistent->RunDeferredDestroys();
    if (!TheState().pending.empty()) {
        std::string name = std::move(TheState().pending);
        // Emptied before the load, so that a request made by the builder or an observer survives
        // until the next call.
        TheState().pending.clear();
        LoadSceneNow(name);
    }
}

void SceneManager::OnSceneLoaded(std::function<void(Scene&)> callback) { TheState().loadedCallbacks.push_back(std::move(callback)); }

}  // namespace engine
