#pragma once
// One entry of the word list: the word's label, the mark shown once it is found, and the
// size the list's layout gives it.
#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game::wordsearch {

class WordListItem : public engine::Component {
public:
    engine::Text* wordText = nullptr;
    engine::GameObject* foundIndicator = nullptr;
    float preferredWidth = 0, preferredHeight = 0;
};

}  // namespace game::wordsearch
