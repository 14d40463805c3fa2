#pragma once
// The one live instance of a component type, held by a reference that reads as none
// once its object is destroyed, so each new game template becomes the held instance.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"

namespace game::wordsearch {

template <class T>
class SingletonComponent {
public:
    static T* Instance() {
        if (!Live()) Held() = engine::FindObjectOfType<T>();
        if (!Held()) {
            engine::Log::Warning(std::string("[SingletonComponent] Returning null instance for component of type ") +
                                 T::kTypeName + ".");
            return nullptr;
        }
        return Held().Get();
    }
    static bool Exists() { return Live(); }
    static bool SetInstance(T* self) {
        if (Live() && Held().Get() != self) {
            engine::Log::Warning(std::string("[SingletonComponent] Instance already set for type ") + T::kTypeName);
            return false;
        }
        Held() = self;
        return true;
    }

private:
    // A game being replaced is gone at the end of its frame; its successor counts already.
    static bool Live() {
        T* t = Held().Get();
        if (t && t->gameObject()->IsDestroyPending()) Held().Reset();
        return static_cast<bool>(Held());
    }
    static engine::Ref<T>& Held() {
        static engine::Ref<T> instance;
        return instance;
    }
};

}  // namespace game::wordsearch
