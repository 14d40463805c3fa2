#pragma once
// A headless world for tests: a fresh scene, a hand-stepped clock, taps by path, and
// (on request) a software renderer on an off-screen surface, so screenshots work too.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace engine {
class Renderer;
}

namespace testsupport {

class World {
public:
    explicit World(uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Replaces the current scene with an empty one (or one built by builder).
    engine::Scene& NewScene(const std::string& name = "Test", const std::function<void(engine::Scene&)>& builder = {});
    engine::Scene& scene();

    void Step(int frames = 1, float dt = 1.0f / 60.0f);
    // Steps whole frames of dt until at least `seconds` of unscaled time have passed.
    void StepSeconds(float seconds, float dt = 1.0f / 60.0f);
    // Steps until pred() holds or maxSeconds pass; returns pred().
    bool StepUntil(const std::function<bool()>& pred, float maxSeconds, float dt = 1.0f / 60.0f);

    // Taps the centre of the object at path ("Canvas/Menu/btnPlay") through the event system.
    // Returns false when the object is missing or inactive.
    bool Tap(const std::string& path);
    bool Tap(engine::GameObject* object);
    void TapAt(engine::Vec2 canvasPoint);

    // Draws every frame from now on, into an off-screen surface (1280 x 720 unless told).
    void EnableRendering(int width = 1280, int height = 720);
    engine::Renderer* renderer() { return renderer_.get(); }
    SDL_Surface* surface() { return surface_; }
    bool SavePng(const std::string& path);

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
};

}  // namespace testsupport
