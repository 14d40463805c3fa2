/*
 * Runs the engine for a test through its process-wide state: scene manager, main-thread queue,
 * clock, wake-ups and event system. Construction and destruction both reset that state, so two
 * Worlds alive at once would wipe each other's. A scene must be loaded before scene() or a tap by
 * path, as Current() is dereferenced unchecked. StepSeconds and StepUntil both advance through
 * Step.
 */
#include "support/World.h"

#include <stb_image_write.h>

#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/Redraw.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WakeUp.h"
#include "engine/platform/FrameLoop.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"

namespace testsupport {
namespace {
// A screen destroyed by the unload may still post work (a score saved on the way out);
// it runs before the queue is emptied, as the game's next frames would run it.
void UnloadAndDrain() {
    engine::SceneManager::UnloadAll();
    // Goes round again while work was run, since a task may post another; the cap stops one that
    // keeps reposting itself.
    for (int round = 0; round < 10 && engine::MainThread::Drain() > 0; ++round) {
    }
    engine::MainThread::Clear();
}
}  // namespace

World::World(uint64_t seed) {
    engine::MainThread::BindToCurrentThread();
    UnloadAndDrain();
    // Follows the unload, so whatever departing screens did to the clock is wiped too.
    engine::Time::Reset();
    engine::WakeUp::Clear();
    engine::Random::Seed(seed);
    engine::EventSystem::Instance().Reset();
}

World::~World() {
    UnloadAndDrain();
    engine::EventSystem::Instance().Reset();
    engine::Time::Reset();
    engine::WakeUp::Clear();
    // Reverse order of creation: left to the member's own destructor, it would outlive the SDL
    // renderer it was built on.
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

engine::Scene& World::NewScene(const std::string& name, const std::function<void(engine::Scene&)>& builder) {
    const std::string registered = "__test_" + name;
    // Captures a copy, since the stored callback may outlive the argument.
    engine::SceneManager::RegisterScene(registered, [builder](engine::Scene& s) {
        if (builder) builder(s);
    });
    engine::SceneManager::LoadSceneNow(registered);
    return *engine::SceneManager::Current();
}

engine::Scene& World::scene() { return *engine::SceneManager::Current(); }

void World::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine::FrameLoop::Step(dt, renderer_.get(), renderer_ != nullptr);
}

void World::StepSeconds(float seconds, float dt) {
    // The small slack keeps rounding from costing an extra frame. At 1/60, 0.04 seconds takes
    // three frames; dt must be positive.
    double end = engine::Time::unscaledTime + seconds - 1e-6;
    while (engine::Time::unscaledTime < end) Step(1, dt);
}

bool World::StepUntil(const std::function<bool()>& pred, float maxSeconds, float dt) {
    double end = engine::Time::unscaledTime + maxSeconds;
    // Tested before the time limit, so success on the last frame counts.
    while (!pred()) {
        if (engine::Time::unscaledTime >= end) return false;
        Step(1, dt);
    }
    return true;
}

bool World::Tap(const std::string& path) { return Tap(scene().FindByPath(path)); }

bool World::Tap(engine::GameObject* object) {
    if (!object || !object->activeInHierarchy()) return false;
    // True means the tap was sent, not that the object reacted.
    TapAt(object->transform()->WorldRect().center());
    return true;
}

void World::TapAt(engine::Vec2 p) { engine::EventSystem::Instance().Tap(p); }

void World::EnableRendering(int width, int height) {
    if (renderer_) return;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
    renderer_ = std::make_unique<engine::Renderer>(sdlRenderer_);
    renderer_->SetTargetSurface(surface_);
    engine::Redraw::Request();
}

bool World::SavePng(const std::string& path) {
    if (!surface_) return false;
    // On little-endian machines this format lies in memory as R, G, B, A, the order stb expects.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ABGR8888, 0);
    int ok = stbi_write_png(path.c_str(), rgba->w, rgba->h, 4, rgba->pixels, rgba->pitch);
    SDL_FreeSurface(rgba);
    return ok != 0;
}

}  // namespace testsupport
