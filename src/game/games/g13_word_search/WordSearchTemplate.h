#pragma once
#include "engine/core/GameObject.h"

namespace game::wordsearch {

// The word search's template: the letter board on the left, the clock and the word list
// on the right, the countdown bar at the top, with its controller wired and its content
// (records and the words of the current language) loaded.
engine::GameObject* BuildWordSearchTemplate(engine::GameObject* parent);

}  // namespace game::wordsearch
