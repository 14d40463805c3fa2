#include "engine/platform/Application.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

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
Application* gInstance = nullptr;

// Whether the machine has a graphics device at all. Without one, OpenGL can only be a
// software rasteriser, and there is no need to pay its start-up to find that out.
bool GpuDevicePresent() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    if (std::filesystem::exists("/dev/nvidia0", ec)) return true;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
    }
    return false;
#else
    return true;
#endif
}

// The GL_RENDERER string of the current OpenGL context ("" when there is none).
std::string GlRendererName() {
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return "";
    const unsigned char* name = getString(0x1F01);  // GL_RENDERER
    return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace

bool Application::IsSoftwareRasteriser(std::string glRenderer) {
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

    if (options_.headless) {
        offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32, SDL_PIXELFORMAT_ARGB8888);
        sdlRenderer_ = offscreen_ ? SDL_CreateSoftwareRenderer(offscreen_) : nullptr;
        rendererChoice_ = "offscreen";
        if (sdlRenderer_) {
            Log::Info("Renderer: software, off-screen " + std::to_string(options_.width) + "x" + std::to_string(options_.height));
        }
    } else if (!CreateWindowRenderer()) {
        return false;
    }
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
    AudioSystem::Init();
    return true;
}

bool Application::CreateWindowRenderer() {
    std::string choice = options_.renderer;
    std::string why = "--renderer " + choice;
    if (choice == "auto") {
        why = "a GPU device is present";
        if (!GpuDevicePresent()) {
            choice = "software";
            why = "no GPU device";
        }
    }
    // The software renderer presents straight to the window; without this hint SDL would
    // present its picture through an OpenGL texture, which is a software rasteriser here.
    if (choice == "software") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error(std::string("The window could not be opened: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
    if (choice != "software") {
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        SDL_RendererInfo info{};
        if (sdlRenderer_ && SDL_GetRendererInfo(sdlRenderer_, &info) == 0) {
            const std::string driver = info.name ? info.name : "";
            const std::string gl = driver.rfind("opengl", 0) == 0 ? GlRendererName() : "";
            if (choice == "auto" && IsSoftwareRasteriser(gl)) {
                // Start-up, memory and every frame cost several times more through it.
                SDL_DestroyRenderer(sdlRenderer_);
                sdlRenderer_ = nullptr;
                choice = "software";
                why = "OpenGL is only a software rasteriser: " + gl;
                SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            } else {
                choice = "gpu";
                why = driver + (gl.empty() ? "" : ", " + gl);
            }
        } else if (sdlRenderer_) {
            choice = "gpu";
            why = "an accelerated renderer";
        } else {
            Log::Warning(std::string("No accelerated renderer, drawing in software: ") + SDL_GetError());
            choice = "software";
            why = "no accelerated renderer";
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
    }
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer_) return false;
    rendererChoice_ = choice;
    Log::Info("Renderer: " + choice + " (" + why + ")");
    return true;
}

void Application::Quit(int exitCode) {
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
            case SDL_FINGERDOWN: events.PointerDown(touchToCanvas(e.tfinger.x, e.tfinger.y), 1); break;
            case SDL_FINGERMOTION: events.PointerMove(touchToCanvas(e.tfinger.x, e.tfinger.y), 1); break;
            case SDL_FINGERUP: events.PointerUp(touchToCanvas(e.tfinger.x, e.tfinger.y), 1); break;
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
                     e.window.event == SDL_WINDOWEVENT_HIDDEN) && onWindowAway) {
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

double Application::WaitWhileIdle(double frameStart) {
    const double frequency = double(SDL_GetPerformanceFrequency());
    const double now = double(SDL_GetPerformanceCounter()) / frequency;
    const double targetFrame = 1.0 / 60.0;
    const double frameLeft = std::max(0.0, frameStart + targetFrame - now);
    // A worker whose result is polled each frame (a word-search board) keeps the loop awake.
    const bool idle = !Redraw::Requested() && SceneManager::PendingLoad().empty() && MainThread::WorkInProgress() == 0 &&
                      !FrameLoop::HasWorkPending();
    if (!idle) {
        // Something moves: 60 frames a second.
        if (frameLeft > 0) SDL_Delay(static_cast<Uint32>(frameLeft * 1000.0));
        return 0;
    }
    // Nothing moves: sleep until input or a worker's reply comes, or the next timed wait or
    // wake-up asked for is due. Nothing else is looked at in between: what waits for a
    // time says so (WakeUp), and a worker's reply wakes the loop itself.
    const double sinceFrameStart = now - frameStart;
    const double due = std::min(Sequences::SecondsToNextResume(), WakeUp::SecondsFrom(Time::unscaledTime)) - sinceFrameStart;
    const double wait = std::max(frameLeft, due);
    if (wait <= 0) return 0;
    SDL_Event e;
    // Rounded up: a frame that woke a little early for a countdown's next pixel would draw
    // nothing and sleep again.
    const bool woken = std::isinf(wait) ? SDL_WaitEvent(&e) != 0
                                        : SDL_WaitEventTimeout(&e, static_cast<int>(std::ceil(wait * 1000.0))) != 0;
    const double slept = double(SDL_GetPerformanceCounter()) / frequency - now;
    if (woken) HandleEvent(e);
    // Waiting ran through SDL's events until it timed out: none came since.
    eventsPumped_ = !woken;
    return slept;
}

int Application::Run(const std::string& firstScene) {
    const bool loaded = SceneManager::LoadSceneNow(firstScene);
    if (pixelToucher_.joinable()) pixelToucher_.join();
    if (!loaded) return 1;
    const double frequency = double(SDL_GetPerformanceFrequency());
    unsigned long long last = SDL_GetPerformanceCounter();
    double slept = 0;
    while (!quit_) {
        unsigned long long frameStart = SDL_GetPerformanceCounter();
        double elapsed = double(frameStart - last) / frequency;
        last = frameStart;
        if (onFrame) onFrame();
        if (!eventsPumped_) PumpEvents();
        eventsPumped_ = false;
        if (Device::QuitRequested()) Quit(0);
        if (quit_) break;
        double dt = options_.fixedStep > 0 ? options_.fixedStep : elapsed;
        // Off-screen, a frame is drawn only when someone looks at it (a screenshot).
        const unsigned long long stepStart = SDL_GetPerformanceCounter();
        bool drew = FrameLoop::Step(dt, renderer_.get(), false, options_.headless, options_.fixedStep > 0 ? 0 : slept);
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
        if (options_.fixedStep > 0 && MainThread::WorkInProgress() > 0) SDL_Delay(1);
        ++frames_;
        drawnFrames_ += drew ? 1 : 0;
        slept = !options_.headless && !quit_ ? WaitWhileIdle(double(frameStart) / frequency) : 0;
    }
    Log::Info("Drew " + std::to_string(drawnFrames_) + " of " + std::to_string(frames_) + " frames in " +
              std::to_string(static_cast<int>(Time::unscaledTime * 1000)) + " ms; after the first, " +
              std::to_string(slowFrames_) + " took over 16.7 ms and " + std::to_string(stalledFrames_) +
              " over 33 ms, the longest " + std::to_string(static_cast<int>(longestFrameMs_)) + " ms");
    return exitCode_;
}

}  // namespace engine
