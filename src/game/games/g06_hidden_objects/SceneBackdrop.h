#pragma once
// The meadow behind the hidden-object field. It sits on the field's backdrop image, makes
// it cover the whole window, with a margin, and shows the
// drawn scene at the size it is shown in pixels, so the scene stays crisp in any window.
// The horizon lies a third of the way down; the objects' look of depth matches it.
#include <string>

#include "engine/core/Component.h"

namespace game {

class WorldCamera;

class SceneBackdrop : public engine::Component {
public:
    WorldCamera* cam = nullptr;
    // World units past the window on each side.
    float margin = 0.5f;

protected:
    void Start() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
    std::string shownPath_;
};

}  // namespace game
