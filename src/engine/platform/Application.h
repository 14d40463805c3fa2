#pragma once
// The program's shell: SDL, the window (or an off-screen surface when headless), the
// renderer, fonts, audio, and the main loop that turns SDL events into pointer and text
// input and steps the frames.
//
// What differs by target lives in the platform's back ends: making the window and renderer
// and running the loop (engine/platform/desktop/ApplicationLoop.cpp: a loop that sleeps
// while nothing moves; engine/platform/web/ApplicationLoop.cpp: the browser calls each turn,
// on its animation frames or, while nothing moves, after a timer or an event).
#include <functional>
#include <memory>
#include <string>
#include <thread>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace engine {

class Renderer;
class WindowPresenter;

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
    // Loads the first scene and runs the main loop until the game quits; then `ended` runs
    // with the exit code and returns the code the program ends with (without it, the exit
    // code is that). On the desktop, Run returns that code. In the browser the page drives
    // the loop on after Run has returned (Running() is still true then), and `ended` runs
    // when the game quits.
    int Run(const std::string& firstScene, std::function<int(int exitCode)> ended = {});
    bool Running() const { return running_; }
    // The platform's loop: one turn (input, the frame and its figures; false once the game
    // has quit), whether nothing moves (no redraw asked for, no scene to load, no worker
    // whose result is polled each frame, no hidden layer to prepare), how long it may then
    // wait for input, counted from now (until the next timed wait or wake-up asked for,
    // WakeUp; infinity when none is), and the end of the loop (the run's figures, then
    // `ended`). sleptSeconds: how long the loop slept on purpose since the last turn,
    // waiting for input or its next wake-up (see Time::BeginFrame).
    bool Turn(double sleptSeconds = 0);
    bool Idle() const;
    // Whether the window is still away as a window event of kind event said.
    bool WindowAway(int event) const;
    double IdleWaitSeconds() const;
    int End();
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
    // The platform's: the window or off-screen surface and the renderer (rendererChoice_
    // and a log line say which), and the sound when the platform may open it at start.
    bool CreateOutput();
    bool Begin(const std::string& firstScene);
    // The desktop's: sleeps until an event comes or the next timed wait or wake-up is due
    // (an idle screen), at most a 60th of a second after the turn began while something
    // moves; returns the seconds it slept on purpose.
    double WaitWhileIdle();

    AppOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* offscreen_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<WindowPresenter> presenter_;
    // Maps the pages of the window's pixels in while the first scene is built (see Init).
    std::thread pixelToucher_;
    bool quit_ = false;
    int exitCode_ = 0;
    double firstFrameMs_ = -1;
    std::string rendererChoice_;
    unsigned long long frames_ = 0;
    unsigned long long drawnFrames_ = 0;
    unsigned long long slowFrames_ = 0, stalledFrames_ = 0;
    double longestFrameMs_ = 0;
    unsigned long long startTicks_ = 0;
    unsigned long long lastTicks_ = 0;
    unsigned long long turnStartTicks_ = 0;  // of the turn under way or last run
    bool running_ = false;
    bool eventsPumped_ = false;  // the idle wait just looked at every event there was
    std::function<int(int)> ended_;
    bool fingerDown_ = false;
    long long finger_ = 0;  // the finger that plays while fingerDown_
};

}  // namespace engine
