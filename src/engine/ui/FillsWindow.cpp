/*
 * Places its object over the canvas again at every update, so resizes are followed.
 */
#include "engine/ui/FillsWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void FillsWindow::Apply() { transform()->PlaceOver(Transform::CanvasRect(), 1); }

}  // namespace engine
