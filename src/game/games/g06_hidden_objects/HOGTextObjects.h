#pragma once
// Two-line texts: each entry is an object with a child "Text" and its shadow
// "Text/Shadow"; ChangeText sets both.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class HOGTextObjects : public engine::Component {
public:
    std::vector<engine::GameObject*> textObjects;
    void ChangeText(int entry, const std::string& text);
};

}  // namespace game
