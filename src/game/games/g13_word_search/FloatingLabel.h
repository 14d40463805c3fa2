#pragma once
// A found word's label: it rises 75 units and fades out in a second of wall-clock time,
// then goes.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Text;
}

namespace game::wordsearch {

class FloatingLabel : public engine::Component {
public:
    engine::Text* text = nullptr;
    engine::Vec2 from;
    engine::Color colour;
    float elapsed = 0;

protected:
    void Update() override;
};

}  // namespace game::wordsearch
