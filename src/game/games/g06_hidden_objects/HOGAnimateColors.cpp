/*
 * Start puts the first colour on at once; after that Update counts down to the next index and
 * blends the graphics towards its colour. While paused, the current colour is set outright and the
 * countdown stands still.
 */
#include "game/games/g06_hidden_objects/HOGAnimateColors.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
engine::Color Blend(const engine::Color& a, const engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void HOGAnimateColors::SetAll(const engine::Color& c, float towards) {
    for (engine::Graphic* g : {static_cast<engine::Graphic*>(GetComponent<engine::Text>()),
                               static_cast<engine::Graphic*>(GetComponent<engine::Image>())}) {
        // The blend starts from the colour shown now, so each frame covers a share of what
        // remains: at speed 1 and a 0.02 s frame, 2 percent of it.
        if (g) g->SetColor(towards >= 1 ? c : Blend(g->color(), c, towards));
    }
}

void HOGAnimateColors::Start() {
    if (!colorList.empty()) SetAll(colorList[std::clamp(colorIndex, 0, int(colorList.size()) - 1)], 1);
}

void HOGAnimateColors::Update() {
    if (colorList.empty()) return;
    const int last = static_cast<int>(colorList.size()) - 1;
    colorIndex = std::clamp(colorIndex, 0, last);
    if (isPaused) {
        SetAll(colorList[colorIndex], 1);
        return;
    }
    const float dt = engine::Time::deltaTime;
    if (changeTime > 0) {
        // With the default count of 0, the first update already moves on to the next colour.
        changeTimeCount -= dt;
        if (changeTimeCount <= 0) {
            changeTimeCount = changeTime;
            if (colorIndex < last) colorIndex += 1;
            else if (isLooping) colorIndex = 0;
        }
    }
    SetAll(colorList[colorIndex], std::clamp(changeSpeed * dt, 0.0f, 1.0f));
}

}  // namespace game
