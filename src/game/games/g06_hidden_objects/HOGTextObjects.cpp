/*
 * Writes one string to an entry's label and its shadow so that the two stay alike.
 */
#include "game/games/g06_hidden_objects/HOGTextObjects.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

void HOGTextObjects::ChangeText(int entry, const std::string& text) {
    // An index out of range or a null entry is ignored, as is a missing child below.
    if (entry < 0 || entry >= static_cast<int>(textObjects.size()) || !textObjects[entry]) return;
    for (const char* path : {"Text/Shadow", "Text"}) {
        if (engine::GameObject* o = textObjects[entry]->Find(path)) {
            if (auto* label = o->GetComponent<engine::Text>()) label->SetText(text);
        }
    }
}

}  // namespace game
