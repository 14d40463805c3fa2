#include "engine/platform/FrameLoop.h"

#include "engine/core/MainThread.h"
#include "engine/core/Redraw.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapingBudget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {

bool FrameLoop::Step(double dt, Renderer* renderer, bool forceRender, bool onlyWhenLooked) {
    // Hidden layers are prepared once a scene has shown its first frame, so that the
    // first picture of a screen is not held back by them.
    static bool drewBefore = false;
    // The first picture of a scene is complete: no label appears a frame later.
    static unsigned long lastDrawnScene = 0;
    if (renderer && drewBefore && !onlyWhenLooked) Canvas::RunPreparations(*renderer);
    Time::BeginFrame(dt);
    MainThread::Drain();
    SceneManager::RunUpdate();
    SceneManager::RunSequences();
    bool drew = false;
    const bool looked = !onlyWhenLooked || !drewBefore || Redraw::LookRequested();
    if (renderer && looked && (forceRender || Redraw::Requested())) {
        Redraw::Clear();
        if (lastDrawnScene != SceneManager::LoadCount()) ShapingBudget::RequireCompleteFrame();
        lastDrawnScene = SceneManager::LoadCount();
        Redraw::ClearLook();  // this frame is the one looked at
        renderer->BeginFrame();
        drew = Canvas::Render(*SceneManager::Current(), *renderer);
    } else if (Redraw::Requested()) {
        // Nothing is drawn, but what is placed by a layout group still moves to its place:
        // a tap aimed at a widget's rectangle must find it there.
        Canvas::Layout(*SceneManager::Current());
    }
    // End-of-frame sequences see the finished picture (screenshots read it), so the
    // frame is presented after them.
    SceneManager::RunEndOfFrame();
    if (drew) renderer->Present();
    drewBefore = drewBefore || drew;
    const std::string before = SceneManager::PendingLoad();
    SceneManager::RunDeferred();
    if (!before.empty()) EventSystem::Instance().Reset();
    return drew;
}

}  // namespace engine
