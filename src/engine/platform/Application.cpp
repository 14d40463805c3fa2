#include "engine/platform/Application.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Redraw.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "engine/core/WakeUp.h"
#include "engine/platform/Device.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/WindowPresenter.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextWorker.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/KeyboardFocus.h"

namespace engine {
namespace {
// The application constructed last; a destructor clears it only if it still points to that object.
Application* gInstance = nullptr;

}  // namespace

bool Application::IsSoftwareRasteriser(std::string glRenderer) {
    // The argument is a copy, so it can be lowered in place. The unsigned char matters: tolower is
    // undefined for negative values other than EOF.
    std::transform(glRenderer.begin(), glRenderer.end(), glRenderer.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe"}) {
        if (glRenderer.find(word) != std::string::npos) return true;
    }
    return false;
}

Application::Application(AppOptions options) : options_(std::move(options)) { gInstance = this; }

Application::~Application() {
    if (pixelToucher_.joinable()) pixelToucher_.join();
    MainThread::SetWakeUp(nullptr);
    SceneManager::UnloadAll();
    // The text worker holds fonts of its own: it stops before SDL_ttf does.
    TextWorker::Shutdown();
    FontLibrary::Instance().Clear();
    renderer_.reset();
    presenter_.reset();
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

    if (!CreateOutput()) return false;
    if (!sdlRenderer_) {
        Log::Error(std::string("No renderer could be made: ") + SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(sdlRenderer_, SDL_BLENDMODE_BLEND);
    // A worker's reply ends the idle wait at once (SDL_PushEvent may be called from any thread).
    MainThread::SetWakeUp([] {
        SDL_Event e{};
        e.type = SDL_USEREVENT;
        SDL_PushEvent(&e);
    });
    renderer_ = std::make_unique<Renderer>(sdlRenderer_);
    if (rendererChoice_ == "software") {
        // The window's pixels are memory shared with the X server, of which each page costs
        // a fault when it is first touched: thousands at 2560 x 1440, which the first frame
        // would pay for. Read, they are mapped in on a worker meanwhile (Run waits for it
        // before anything may free them).
        if (SDL_Surface* surface = SDL_GetWindowSurface(window_); surface && surface->pixels) {
            const auto* pixels = static_cast<const volatile unsigned char*>(surface->pixels);
            const size_t bytes = size_t(surface->pitch) * size_t(surface->h);
            pixelToucher_ = std::thread([pixels, bytes] {
                unsigned char sum = 0;
                for (size_t at = 0; at < bytes; at += 4096) sum = static_cast<unsigned char>(sum + pixels[at]);
                (void)sum;
            });
        }
        renderer_->SetPresentWindow(window_);
        presenter_ = std::make_unique<WindowPresenter>(window_);
        renderer_->SetRegionPresenter([this](const SDL_Rect& region) { return presenter_->Present(region); });
    }
    if (offscreen_) renderer_->SetTargetSurface(offscreen_);
    return true;
}

void Application::Quit(int exitCode) {
    // Nothing stops at once: the current turn of Run goes on to its next check. A later call
    // replaces the exit code.
    quit_ = true;
    exitCode_ = exitCode;
}

void Application::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

void Application::HandleEvent(const SDL_Event& e) {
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
    {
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
            // One finger plays: a second one laid on the screen meanwhile does nothing (it
            // would otherwise press, or move the first one's drag to where it is).
            case SDL_FINGERDOWN:
                if (fingerDown_) break;
                fingerDown_ = true;
                finger_ = e.tfinger.fingerId;
                events.PointerDown(touchToCanvas(e.tfinger.x, e.tfinger.y), 1);
                break;
            case SDL_FINGERMOTION:
                if (fingerDown_ && e.tfinger.fingerId == finger_) events.PointerMove(touchToCanvas(e.tfinger.x, e.tfinger.y), 1);
                break;
            case SDL_FINGERUP:
                if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
                fingerDown_ = false;
                events.PointerUp(touchToCanvas(e.tfinger.x, e.tfinger.y), 1);
                break;
            case SDL_TEXTINPUT: events.TextInput(e.text.text); break;
            case SDL_TEXTEDITING: events.TextEditing(e.edit.text); break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                    if (events.Focus()) events.SetFocus(nullptr);
                    else if (KeyboardFocus::Instance().Key(SDLK_ESCAPE, false)) {
                        // A board with the focus used it (a selection in progress cancelled).
                    } else if (onBack) onBack();
                } else {
                    events.Key(e.key.keysym.sym);
                }
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    renderer_->UpdateOutputSize();
                    // The window's picture may be gone: draw and show all of it.
                    renderer_->InvalidatePicture();
                    Redraw::Request();
                }
                if ((e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                     e.window.event == SDL_WINDOWEVENT_HIDDEN) && onWindowAway && WindowAway(e.window.event)) {
                    onWindowAway();
                }
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                // The kept canvas of a GPU renderer lost its pixels: draw all of it.
                renderer_->InvalidatePicture();
                Redraw::Request();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                if (onWindowAway) onWindowAway();
                break;
            default: break;
        }
    }
}

bool Application::WindowAway(int event) const {
    // The event may be of the past: the browser's canvas reports itself hidden while it is
    // made and shown right after, both before the game looks.
    if (!window_) return true;
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if (event == SDL_WINDOWEVENT_HIDDEN) return (flags & SDL_WINDOW_HIDDEN) != 0;
    if (event == SDL_WINDOWEVENT_MINIMIZED) return (flags & SDL_WINDOW_MINIMIZED) != 0;
    return SDL_GetKeyboardFocus() != window_;
}

bool Application::Idle() const {
    // A worker whose result is polled each frame (a word-search board) keeps the loop awake.
    return !Redraw::Requested() && SceneManager::PendingLoad().empty() && MainThread::WorkInProgress() == 0 &&
           !FrameLoop::HasWorkPending();
}

double Application::IdleWaitSeconds() const {
    // Nothing else is looked at while the loop waits: what waits for a time says so
    // (WakeUp), and a worker's reply wakes the loop itself.
    const double frequency = double(SDL_GetPerformanceFrequency());
    const double sinceTurnStart = double(SDL_GetPerformanceCounter() - turnStartTicks_) / frequency;
    const double due = std::min(Sequences::SecondsToNextResume(), WakeUp::SecondsFrom(Time::unscaledTime));
    // With a fixed step every turn advances the game by that step whatever the clock says:
    // a wait for a time further off than one step is waited out a step at a time.
    return (options_.fixedStep > 0 ? std::min(due, options_.fixedStep) : due) - sinceTurnStart;
}

bool Application::Begin(const std::string& firstScene) {
    const bool loaded = SceneManager::LoadSceneNow(firstScene);
    if (pixelToucher_.joinable()) pixelToucher_.join();
    if (!loaded) return false;
    lastTicks_ = SDL_GetPerformanceCounter();
    running_ = true;
    return true;
}

bool Application::Turn(double sleptSeconds) {
    const double frequency = double(SDL_GetPerformanceFrequency());
    const unsigned long long frameStart = SDL_GetPerformanceCounter();
    turnStartTicks_ = frameStart;
    double elapsed = double(frameStart - lastTicks_) / frequency;
    lastTicks_ = frameStart;
    if (onFrame) onFrame();
    if (!eventsPumped_) PumpEvents();
    eventsPumped_ = false;
    if (Device::QuitRequested()) Quit(0);
    if (quit_) return false;
    double dt = options_.fixedStep > 0 ? options_.fixedStep : elapsed;
    // Off-screen, a frame is drawn only when someone looks at it (a screenshot).
    const unsigned long long stepStart = SDL_GetPerformanceCounter();
    bool drew = FrameLoop::Step(dt, renderer_.get(), false, options_.headless, options_.fixedStep > 0 ? 0 : sleptSeconds);
    if (drew && firstFrameMs_ >= 0) {
        // Frames after the first: how long the work of one took (the pacing sleep aside).
        const double ms = double(SDL_GetPerformanceCounter() - stepStart) * 1000.0 / frequency;
        slowFrames_ += ms > 1000.0 / 60.0 ? 1 : 0;
        if (ms > 1000.0 / 30.0) {
            ++stalledFrames_;
            Log::Info("A frame took " + std::to_string(static_cast<int>(ms)) + " ms (scene " + SceneManager::Current()->name() + ")");
        }
        longestFrameMs_ = std::max(longestFrameMs_, ms);
    }
    if (drew && firstFrameMs_ < 0) {
        firstFrameMs_ = double(SDL_GetPerformanceCounter() - startTicks_) * 1000.0 / frequency;
        Log::Info("First frame drawn " + std::to_string(static_cast<int>(firstFrameMs_)) + " ms after start-up");
    }
    if (options_.maxSeconds > 0 && Time::unscaledTime >= options_.maxSeconds) {
        Log::Info("Stopped after " + std::to_string(options_.maxSeconds) + " s of game time (--max-seconds)");
        Quit(options_.maxSecondsExitCode);
    } else if (options_.maxSeconds > 0) {
        WakeUp::At(options_.maxSeconds);  // an idle window would otherwise sleep past it
    }
    ++frames_;
    drawnFrames_ += drew ? 1 : 0;
    return !quit_;
}

int Application::End() {
    running_ = false;
    Log::Info("Drew " + std::to_string(drawnFrames_) + " of " + std::to_string(frames_) + " frames in " +
              std::to_string(static_cast<int>(Time::unscaledTime * 1000)) + " ms; after the first, " +
              std::to_string(slowFrames_) + " took over 16.7 ms and " + std::to_string(stalledFrames_) +
              " over 33 ms, the longest " + std::to_string(static_cast<int>(longestFrameMs_)) + " ms");
    auto ended = std::move(ended_);
    return ended ? ended(exitCode_) : exitCode_;
}

}  // namespace engine
