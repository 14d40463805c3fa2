#pragma once
#include "engine/core/GameObject.h"

namespace game {

// The hidden-object game's template: the world camera with its layout table, the field
// with its edges, the top bar with the icon marker, the countdown bar and the controller,
// wired. A tap on the field between the objects counts as a miss.
engine::GameObject* BuildHiddenObjectsTemplate(engine::GameObject* parent);

}  // namespace game
