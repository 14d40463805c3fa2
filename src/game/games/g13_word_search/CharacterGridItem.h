#pragma once
// One letter cell of the grid: where it is, and the label that shows its letter.
#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game::wordsearch {

class CharacterGridItem : public engine::Component {
public:
    engine::Text* characterText = nullptr;
    int row = 0;
    int col = 0;
};

}  // namespace game::wordsearch
