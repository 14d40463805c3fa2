#pragma once
// Scenes by name, and the frame phases the main loop runs in order:
//   input events -> Update -> sequences -> render -> end-of-frame sequences
//   -> deferred destroys -> a requested scene load.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void RegisterScene(std::string name, Builder builder);
    static bool HasScene(std::string_view name);
    // Replaces the current scene at the end of the frame. An unknown name logs a line and
    // leaves the current scene as it is.
    static void LoadScene(std::string_view name);
    // Builds the scene now (start-up, tests). Returns false for an unknown name.
    static bool LoadSceneNow(std::string_view name);
    static Scene* Current();
    // Objects that outlive scene changes (the full-screen ad cards): drawn above the
    // current scene and hit before it.
    static Scene* Persistent();
    // Moves the object's root object (with everything under it) into the persistent
    // scene, so that it survives scene loads.
    static void DontDestroyOnLoad(GameObject* object);
    static const std::string& PendingLoad();
    // How many scenes have been loaded so far: tells a new scene from the last one even
    // where the new one took the old one's memory.
    static unsigned long LoadCount() { return loadCount_; }
    static void Unload();     // destroys the current scene
    static void UnloadAll();  // and the persistent objects (shutdown, tests)
    static void ClearRegistry();

    // Frame phases.
    static void RunUpdate();
    static void RunSequences();
    static void RunEndOfFrame();
    static void RunDeferred();

    // Observers of scene changes (the automation layer watches for results, etc.).
    static void OnSceneLoaded(std::function<void(Scene&)> callback);

    template <class T>
    static T* FindObjectOfType() {
        Scene* s = Current();
        return s ? s->FindObjectOfType<T>() : nullptr;
    }

private:
    static inline unsigned long loadCount_ = 0;
};

template <class T>
T* FindObjectOfType() {
    return SceneManager::FindObjectOfType<T>();
}

}  // namespace engine
