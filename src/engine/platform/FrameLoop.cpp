#include "engine/platform/FrameLoop.h"

#include "engine/core/MainThread.h"
#include "engine/core/Redraw.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {

bool FrameLoop::Step(double dt, Renderer* renderer, bool forceRender) {
    // Hidden layers are prepared once a scene has shown its first frame, so that the
    // first picture of a screen is not held back by them.
    static bool drewBefore = false;
    if (renderer && drewBefore) Canvas::RunPreparations(*renderer);
    Time::BeginFrame(dt);
    MainThread::Drain();
    SceneManager::RunUpdate();
    SceneManager::RunSequences();
    bool drew = false;
    if (renderer && (forceRender || Redraw::Requested())) {
        Redraw::Clear();
        renderer->BeginFrame();
        Canvas::Render(*SceneManager::Current(), *renderer);
        drew = true;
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
