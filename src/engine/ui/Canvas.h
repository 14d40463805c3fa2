#pragma once
// The canvas of a scene: every object is laid out in the 1280 x 720 reference space and
// drawn by Canvas::Render in hierarchy order. Canvas::Raycast finds the top-most object
// that takes pointer input at a canvas point.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Renderer;
class Scene;

class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1280;
    static constexpr float kReferenceHeight = 720;
    // Pixels per reference unit of the current output (1 headless at 1280 x 720).
    static float ScaleFactor();

    static void Render(Scene& scene, Renderer& renderer);
    // Draws a hidden layer once off-screen, so that its shapes and labels are made before
    // it is first shown (the frame that opens it then only copies). Done at the start of
    // the frame after the first one the game has drawn.
    static void PrepareWhileHidden(GameObject* layer);
    static void RunPreparations(Renderer& renderer);
    static GameObject* Raycast(Scene& scene, Vec2 canvasPoint, bool* interactable = nullptr);
};

}  // namespace engine
