#include "engine/platform/Application.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Redraw.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/platform/FrameLoop.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {
Application* gInstance = nullptr;
}

Application::Application(AppOptions options) : options_(std::move(options)) { gInstance = this; }

Application::~Application() {
    SceneManager::UnloadAll();
    FontLibrary::Instance().Clear();
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (offscreen_) SDL_FreeSurface(offscreen_);
    if (window_) SDL_DestroyWindow(window_);
    AudioSystem::Shutdown();
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
    if (gInstance == this) gInstance = nullptr;
}

Application* Application::Instance() { return gInstance; }

bool Application::Init() {
    startTicks_ = SDL_GetPerformanceCounter();
    MainThread::BindToCurrentThread();
    if (options_.headless) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    // Touches come as touches; SDL's mouse copies of them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::Error(std::string("SDL could not start: ") + SDL_GetError());
        return false;
    }
    if (TTF_Init() != 0) Log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());

    if (options_.headless) {
        offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32, SDL_PIXELFORMAT_ARGB8888);
        sdlRenderer_ = offscreen_ ? SDL_CreateSoftwareRenderer(offscreen_) : nullptr;
    } else {
        window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                                   options_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            Log::Error(std::string("The window could not be opened: ") + SDL_GetError());
            return false;
        }
        SDL_SetWindowMinimumSize(window_, 480, 270);
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!sdlRenderer_) {
            Log::Warning(std::string("No accelerated renderer, drawing in software: ") + SDL_GetError());
            sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!sdlRenderer_) {
        Log::Error(std::string("No renderer could be made: ") + SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(sdlRenderer_, SDL_BLENDMODE_BLEND);
    renderer_ = std::make_unique<Renderer>(sdlRenderer_);
    AudioSystem::Init();
    return true;
}

void Application::Quit(int exitCode) {
    quit_ = true;
    exitCode_ = exitCode;
}

void Application::PumpEvents() {
    SDL_Event e;
    EventSystem& events = EventSystem::Instance();
    auto toCanvas = [this](float x, float y) {
        // Mouse coordinates are in window points; the renderer may have more pixels (HiDPI).
        float sx = 1, sy = 1;
        if (window_) {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(window_, &ww, &wh);
            if (ww > 0 && wh > 0) {
                sx = float(renderer_->outputWidth()) / ww;
                sy = float(renderer_->outputHeight()) / wh;
            }
        }
        return renderer_->ScreenToCanvas({x * sx, y * sy});
    };
    auto touchToCanvas = [this](float nx, float ny) {
        return renderer_->ScreenToCanvas({nx * renderer_->outputWidth(), ny * renderer_->outputHeight()});
    };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: Quit(0); break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) events.PointerDown(toCanvas(float(e.button.x), float(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.state & SDL_BUTTON_LMASK) events.PointerMove(toCanvas(float(e.motion.x), float(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) events.PointerUp(toCanvas(float(e.button.x), float(e.button.y)));
                break;
            case SDL_FINGERDOWN: events.PointerDown(touchToCanvas(e.tfinger.x, e.tfinger.y), 1); break;
            case SDL_FINGERMOTION: events.PointerMove(touchToCanvas(e.tfinger.x, e.tfinger.y), 1); break;
            case SDL_FINGERUP: events.PointerUp(touchToCanvas(e.tfinger.x, e.tfinger.y), 1); break;
            case SDL_TEXTINPUT: events.TextInput(e.text.text); break;
            case SDL_TEXTEDITING: events.TextEditing(e.edit.text); break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                    if (events.Focus()) events.SetFocus(nullptr);
                    else if (onBack) onBack();
                } else {
                    events.Key(e.key.keysym.sym);
                }
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    renderer_->UpdateOutputSize();
                    Redraw::Request();
                }
                if ((e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                     e.window.event == SDL_WINDOWEVENT_HIDDEN) && onWindowAway) {
                    onWindowAway();
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                if (onWindowAway) onWindowAway();
                break;
            default: break;
        }
    }
}

int Application::Run(const std::string& firstScene) {
    if (!SceneManager::LoadSceneNow(firstScene)) return 1;
    const double frequency = double(SDL_GetPerformanceFrequency());
    unsigned long long last = SDL_GetPerformanceCounter();
    const double targetFrame = 1.0 / 60.0;
    while (!quit_) {
        unsigned long long frameStart = SDL_GetPerformanceCounter();
        double elapsed = double(frameStart - last) / frequency;
        last = frameStart;
        if (onFrame) onFrame();
        PumpEvents();
        if (Device::QuitRequested()) Quit(0);
        if (quit_) break;
        double dt = options_.fixedStep > 0 ? options_.fixedStep : elapsed;
        bool drew = FrameLoop::Step(dt, renderer_.get());
        if (drew && firstFrameMs_ < 0) {
            firstFrameMs_ = double(SDL_GetPerformanceCounter() - startTicks_) * 1000.0 / frequency;
            Log::Info("First frame drawn " + std::to_string(static_cast<int>(firstFrameMs_)) + " ms after start-up");
        }
        if (options_.maxSeconds > 0 && Time::unscaledTime >= options_.maxSeconds) {
            Log::Info("Stopped after " + std::to_string(options_.maxSeconds) + " s of game time (--max-seconds)");
            Quit(options_.maxSecondsExitCode);
        }
        if (!options_.headless) {
            // Pace the loop at 60 frames a second; an idle menu draws nothing and sleeps.
            double spent = double(SDL_GetPerformanceCounter() - frameStart) / frequency;
            if (spent < targetFrame) SDL_Delay(static_cast<Uint32>((targetFrame - spent) * 1000.0));
        }
    }
    return exitCode_;
}

}  // namespace engine
