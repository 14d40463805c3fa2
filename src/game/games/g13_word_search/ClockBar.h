#pragma once
// The clock of a timed board as minutes and seconds; hidden when the mode is not timed.
#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game::wordsearch {

class WordSearchGame;

class ClockBar : public engine::Component {
public:
    WordSearchGame* game = nullptr;  // whose clock it shows; set by the template
    engine::Text* timeLeftText = nullptr;

    void UpdateClockVisibility();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game::wordsearch
