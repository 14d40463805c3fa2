// The desktop's window and main loop: a window with the renderer that draws it fastest on
// this machine (or an off-screen surface when headless), and a loop that runs at 60 frames
// a second while something moves and sleeps until input, a worker's reply, the next timed
// wait or the next wake-up asked for while nothing does.
#include "engine/platform/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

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

bool Application::CreateOutput() {
    if (options_.headless) {
        offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32, SDL_PIXELFORMAT_ARGB8888);
        sdlRenderer_ = offscreen_ ? SDL_CreateSoftwareRenderer(offscreen_) : nullptr;
        rendererChoice_ = "offscreen";
        if (sdlRenderer_) {
            Log::Info("Renderer: software, off-screen " + std::to_string(options_.width) + "x" + std::to_string(options_.height));
        }
        AudioSystem::Init();
        return true;
    }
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
    AudioSystem::Init();
    return true;
}

int Application::Run(const std::string& firstScene, std::function<int(int)> ended) {
    ended_ = std::move(ended);
    if (!Begin(firstScene)) {
        auto stop = std::move(ended_);
        return stop ? stop(1) : 1;
    }
    double slept = 0;
    while (Turn(slept)) {
        if (options_.fixedStep > 0 && MainThread::WorkInProgress() > 0) SDL_Delay(1);
        slept = options_.headless ? 0 : WaitWhileIdle();
    }
    return End();
}

double Application::WaitWhileIdle() {
    const double frequency = double(SDL_GetPerformanceFrequency());
    const double now = double(SDL_GetPerformanceCounter()) / frequency;
    const double frameLeft = std::max(0.0, double(turnStartTicks_) / frequency + 1.0 / 60.0 - now);
    if (!Idle()) {
        // Something moves: 60 frames a second.
        if (frameLeft > 0) SDL_Delay(static_cast<Uint32>(frameLeft * 1000.0));
        return 0;
    }
    // Nothing moves: sleep until input or a worker's reply comes, or the next timed wait or
    // wake-up asked for is due.
    const double wait = std::max(frameLeft, IdleWaitSeconds());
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

}  // namespace engine
