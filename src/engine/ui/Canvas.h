#pragma once
// The canvas of a scene: every object is laid out in reference units (the 1280 x 720
// reference fits the window, which the canvas covers whole) and drawn by Canvas::Render
// in hierarchy order. Canvas::Raycast finds the top-most object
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
    // The whole canvas (at least the reference size; wider or taller with the window).
    static Vec2 Size();
    // Pixels per reference unit of the current output (1 headless at 1280 x 720).
    static float ScaleFactor();

    // Draws the scene (and the persistent objects over it). Where the renderer keeps its
    // picture between frames, only the part whose looks changed is drawn again; returns
    // false when nothing changed and the last picture stands. A layer opened over objects
    // that stay as they were is drawn over the last picture without them.
    static bool Render(Scene& scene, Renderer& renderer);
    // Off: every frame is drawn whole (the reference the partial frames are tested against).
    static void SetPartialRedraw(bool on) { partialRedraw_ = on; }
    // Frames so far that drew only a part of the canvas, or nothing as nothing changed.
    static long PartialFrames() { return partialFrames_; }
    // Of them, the frames that drew only a layer newly opened on top.
    static long OverlayFrames() { return overlayFrames_; }
    // Places what layout groups arrange, without drawing (a run that draws nothing).
    static void Layout(Scene& scene);
    // Draws a hidden layer once off-screen, so that its shapes and labels are made before
    // it is first shown (the frame that opens it then only copies). Done at the end of
    // frames, a few milliseconds in each, once the game has drawn its first frame.
    static void PrepareWhileHidden(GameObject* layer);
    // Prepares a layer shown but covered (a board under a loading cover) in every frame
    // until the cover goes, so that what it makes late is made too.
    static void PrepareUnderCover(GameObject* layer, GameObject* cover);
    // A layer made to be shown now (a question that comes unasked): hidden until it is
    // prepared, a tenth of a second at most. Where frames prepare nothing (no renderer, or a run
    // that draws only what is looked at) it shows at once.
    static void ShowWhenPrepared(GameObject* layer);
    // Whether frames prepare hidden layers; the frame loop tells. Off, a layer waiting to
    // be shown shows at once.
    static void SetPreparing(bool on);
    static void RunPreparations(Renderer& renderer, double milliseconds);
    // Layers that frames still have to prepare (none while frames prepare nothing).
    static bool HasPreparations();
    static GameObject* Raycast(Scene& scene, Vec2 canvasPoint, bool* interactable = nullptr);

private:
    static inline bool partialRedraw_ = true;
    static inline long partialFrames_ = 0;
    static inline long overlayFrames_ = 0;
    static inline bool preparing_ = false;
};

}  // namespace engine
