/*
 * Keeps the first camera to awake as the main one until it is destroyed, and derives the aspect
 * ratio from the current renderer's output, falling back to 16:9.
 */
#include "engine/render/Camera.h"

#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {
Ref<Camera> gMain;
}

float Camera::aspect() const {
    Renderer* r = Renderer::Current();
    if (!r || r->outputHeight() <= 0) return 1280.0f / 720.0f;
    return float(r->outputWidth()) / float(r->outputHeight());
}

Camera* Camera::main() { return gMain.Get(); }
void Camera::Awake() {
    if (!gMain) gMain = this;
}
void Camera::OnDestroy() {
    if (gMain == this) gMain.Reset();
}

}  // namespace engine
