#include "engine/platform/FrameLoop.h"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/MainThread.h"
#include "engine/core/Redraw.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WakeUp.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapingBudget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
double MillisecondsSince(Uint64 start) {
    return double(SDL_GetPerformanceCounter() - start) * 1000.0 / double(SDL_GetPerformanceFrequency());
}
}  // namespace

bool FrameLoop::HasWorkPending() { return Canvas::HasPreparations(); }

bool FrameLoop::Step(double dt, Renderer* renderer, bool forceRender, bool onlyWhenLooked, double sleptSeconds) {
    // Hidden layers are prepared at the end of frames, once the game has shown a picture,
    // so that no first picture of a screen is held back by them.
    static bool drewBefore = false;
    // The first picture of a scene is complete: no label appears a frame later.
    static unsigned long lastDrawnScene = 0;
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    const bool preparing = renderer && drewBefore && !onlyWhenLooked;
    Canvas::SetPreparing(preparing);
    Time::BeginFrame(dt, sleptSeconds);
    WakeUp::Reached(Time::unscaledTime);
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
    // For what is shown between frames (and in the next frame's update).
    Canvas::SetPreparing(renderer && drewBefore && !onlyWhenLooked);
    const std::string before = SceneManager::PendingLoad();
    if (preparing && before.empty()) {
        // What the frame left of its sixtieth of a second, between 1 and 4 ms: a frame that
        // was heavy already is not made heavier, and the preparing still moves on.
        const double spare = 12.0 - MillisecondsSince(frameStart);
        Canvas::RunPreparations(*renderer, std::clamp(spare, 1.0, 4.0));
    }
    SceneManager::RunDeferred();
    if (!before.empty()) EventSystem::Instance().Reset();
    // After the frame's sounds have started.
    AudioSystem::Update(Time::unscaledTime);
    return drew;
}

}  // namespace engine
