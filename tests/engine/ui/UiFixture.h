#pragma once
// Widgets for the ui tests: boxes placed by their top-left corner inside the parent (the
// canvas for roots), each with a plain image, so that it takes pointer input.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace uitest {

inline engine::GameObject* Box(std::string name, engine::Rect r, engine::GameObject* parent = nullptr) {
    engine::GameObject* o = engine::GameObject::Create(std::move(name), parent);
    o->transform()->Place({0, 0}, {r.x, r.y}, {r.width, r.height});
    o->AddComponent<engine::Image>();
    return o;
}

}  // namespace uitest
