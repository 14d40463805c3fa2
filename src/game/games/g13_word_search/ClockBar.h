#pragma once
// The clock of a timed board as minutes and seconds; hidden when the mode is not timed.
#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game::wordsearch {

class ClockBar : public engine::Component {
public:
    static constexpr const char* kTypeName = "TopBar";
    engine::Text* timeLeftText = nullptr;

    void UpdateClockVisibility();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace game::wordsearch
