#pragma once
// The program's shell: SDL, the window (or an off-screen surface when headless), the
// renderer, fonts, audio, and the main loop that turns SDL events into pointer and text
// input and steps the frames.
#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace engine {

class Renderer;

struct AppOptions {
    std::string title;  // of the window
    int width = 1280;
    int height = 720;
    bool headless = false;     // no window, no sound device, software rendering off-screen
    double fixedStep = 0;      // > 0: every frame advances game time by exactly this
    double maxSeconds = 0;     // > 0: stop after this much unscaled game time
    int maxSecondsExitCode = 0;
    // "auto": the GPU when there is one, SDL's software renderer when OpenGL is only a
    // software rasteriser (or there is no GPU device); "gpu" or "software" force a path.
    std::string renderer = "auto";
};

class Application {
public:
    explicit Application(AppOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* Instance();
    // Whether an OpenGL renderer string names a software rasteriser (llvmpipe, softpipe...).
    static bool IsSoftwareRasteriser(std::string glRenderer);

    // SDL, window, renderer, fonts and audio. Returns false (with a log line) when no
    // renderer at all can be made.
    bool Init();
    // Loads the first scene and runs until quit; returns the exit code.
    int Run(const std::string& firstScene);
    void Quit(int exitCode = 0);
    bool QuitRequested() const { return quit_; }

    Renderer* renderer() const { return renderer_.get(); }
    SDL_Renderer* sdlRenderer() const { return sdlRenderer_; }
    const AppOptions& options() const { return options_; }
    double StartupToFirstFrameMs() const { return firstFrameMs_; }
    // "gpu", "software" (to the window) or "offscreen".
    const std::string& rendererChoice() const { return rendererChoice_; }
    // How often the loop woke up (frames stepped), for the idle figures.
    unsigned long long frames() const { return frames_; }

    // Called at the start of every frame, before input is dispatched (automation).
    std::function<void()> onFrame;
    // The back key (Escape, a phone's back button).
    std::function<void()> onBack;
    // The window was minimised, hidden or lost the focus (a phone: the app went to the
    // background).
    std::function<void()> onWindowAway;

private:
    void PumpEvents();
    void HandleEvent(const SDL_Event& e);
    bool CreateWindowRenderer();
    // Sleeps until an event comes or the next timed wait is due (an idle screen).
    void WaitWhileIdle(double frameStart);

    AppOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* offscreen_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool quit_ = false;
    int exitCode_ = 0;
    double firstFrameMs_ = -1;
    std::string rendererChoice_;
    unsigned long long frames_ = 0;
    unsigned long long drawnFrames_ = 0;
    unsigned long long slowFrames_ = 0, stalledFrames_ = 0;
    double longestFrameMs_ = 0;
    static constexpr double kIdleWakeSeconds = 0.25;
    bool drewLastFrame_ = true;
    unsigned long long startTicks_ = 0;
};

}  // namespace engine
