#pragma once
// The world camera: what the games ask of it is the screen's shape.
#include "engine/core/Component.h"

namespace engine {

class Camera : public Component {
public:
    // Width over height of the output (1280 / 720 when nothing is drawn yet).
    float aspect() const;
    static Camera* main();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
