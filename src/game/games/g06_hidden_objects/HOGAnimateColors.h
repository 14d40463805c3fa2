#pragma once
// Cycles the colour of an object's text and picture through a list: it holds each colour
// for changeTime seconds and eases towards it at changeSpeed, looping unless told not to.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class HOGAnimateColors : public engine::Component {
public:
    std::vector<engine::Color> colorList;
    int colorIndex = 0;
    float changeTime = 1;
    float changeTimeCount = 0;
    float changeSpeed = 1;
    bool isPaused = false;
    bool isLooping = true;

    void Pause(bool paused) { isPaused = paused; }

protected:
    void Start() override;
    void Update() override;

private:
    void SetAll(const engine::Color& c, float towards);
};

}  // namespace game
