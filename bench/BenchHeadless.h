#pragma once
// The game set up as it starts (services, content, fonts, ads, leaderboard: once per
// process), drawing into an off-screen surface of a given size: what every benchmark of a
// screen or a game runs in.
#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "engine/core/Redraw.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/FrameLoop.h"
#include "engine/render/Renderer.h"

namespace bench {

struct Headless {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<engine::Renderer> renderer;

    explicit Headless(int width = 1280, int height = 720) {
        SDL_Init(SDL_INIT_VIDEO);
        TTF_Init();
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<engine::Renderer>(sdl);
        renderer->SetTargetSurface(surface);
        static bool once = false;
        if (!once) {
            once = true;
            app::CommandLine cl;
            cl.headless = true;
            cl.seed = 1;
            cl.dataDir = (std::filesystem::temp_directory_path() / "cogniflux-bench").string();
            app::SetUpServices(cl);
            app::RegisterContent();
            app::PrewarmFonts(1.0f);
            app::SetUpAds(false);
            app::SetUpLeaderboard(cl);
        }
    }
    ~Headless() {
        engine::SceneManager::UnloadAll();
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    Headless(const Headless&) = delete;
    Headless& operator=(const Headless&) = delete;

    // One frame of a sixtieth of a second; returns whether it drew.
    bool Step(bool render = true) { return engine::FrameLoop::Step(1.0 / 60.0, render ? renderer.get() : nullptr); }
    // One frame, its wall time in milliseconds; fullFrame asks for a whole redraw first.
    double TimedStep(bool fullFrame = false) {
        if (fullFrame) engine::Redraw::Request();
        auto start = std::chrono::steady_clock::now();
        engine::FrameLoop::Step(1.0 / 60.0, renderer.get());
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
};

}  // namespace bench
