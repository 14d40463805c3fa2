// The browser's canvas and main loop. The page's canvas is the window: the page's style
// makes it fill the browser window, and SDL follows its size at the device pixel ratio.
// The browser calls each turn of the loop: on its next animation frame while something
// moves; while nothing does, after a timer (the next timed wait or wake-up asked for; none
// when there is neither) or at once when input or a worker's reply comes. Run returns at
// once and the page drives the game from then on.
//
// Sound may start only once the player has touched the page or pressed a key: the mixer
// opens on the first turn after that, and until then the game is silent.
//
// The page tells the game its safe-area insets (cf_set_safe_area, in CSS pixels) and the
// browser's back button or gesture (cf_back_pressed, the game's back key).
#include "engine/platform/Application.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/threading.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Redraw.h"
#include "engine/core/Transform.h"
#include "engine/platform/Automation.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Asks the page for the next turn: at the next animation frame (ms < 0), or after ms
// (Infinity: never) unless input comes first.
EM_JS(void, cf_loop_next, (double ms), {
    var loop = Module.cfLoop;
    if (!loop) {
        loop = Module.cfLoop = {timer: 0, frame: 0, waiting: false};
        loop.turn = function() {
            loop.timer = 0;
            loop.frame = 0;
            loop.waiting = false;
            _cf_loop_turn();
        };
        loop.wake = function() {
            if (!loop.waiting) return;
            clearTimeout(loop.timer);
            loop.timer = 0;
            loop.waiting = false;
            loop.frame = requestAnimationFrame(loop.turn);
        };
    }
    if (ms < 0) {
        loop.frame = requestAnimationFrame(loop.turn);
    } else {
        loop.waiting = true;
        if (ms !== Infinity) loop.timer = setTimeout(loop.turn, ms);
    }
});

EM_JS(void, cf_loop_wake, (), {
    if (Module.cfLoop) Module.cfLoop.wake();
});

EM_JS(void, cf_first_frame, (), {
    Module.firstFrameTime = performance.now();
    if (Module.onFirstFrame) Module.onFirstFrame();
});

EM_JS(void, cf_game_ended, (int code), {
    if (Module.onGameEnded) Module.onGameEnded(code);
});

// 1: the browser keeps nothing for this page (storage refused: a private window, a
// blocked site); 0: the data is kept.
EM_JS(int, cf_storage_refused, (), {
    return Module.cfStorage && Module.cfStorage.refused ? 1 : 0;
});
EM_JS(char*, cf_storage_refusal, (), {
    var why = (Module.cfStorage && Module.cfStorage.why) || "";
    var size = lengthBytesUTF8(why) + 1;
    var text = _malloc(size);
    stringToUTF8(why, text, size);
    return text;
});

std::atomic<bool> gPlayerActed{false};
bool gFirstFrameReported = false;
double gIdleSinceMs = -1;  // when the loop began to wait for its next turn while idle
// Top, right, bottom, left in CSS pixels, as the page last gave them; and as applied.
double gInsets[4] = {0, 0, 0, 0};
int gAppliedInsets[4] = {0, 0, 0, 0};

void ApplySafeArea() {
    const double ratio = emscripten_get_device_pixel_ratio();
    int pixels[4];
    for (int i = 0; i < 4; ++i) pixels[i] = static_cast<int>(gInsets[i] * ratio + 0.5);
    if (std::equal(pixels, pixels + 4, gAppliedInsets)) return;
    std::copy(pixels, pixels + 4, gAppliedInsets);
    // The canvas stays the whole screen (a background reaches its edges); the screens keep
    // what is read or pressed inside the safe area.
    Transform::SetSafeInsets(float(pixels[3]), float(pixels[0]), float(pixels[1]), float(pixels[2]));
}

// Every event SDL takes in: input ends an idle wait at once, and the first touch or key
// lets the sound start. Runs on the thread that pushed the event (a worker's reply comes
// from its worker).
int OnEvent(void*, SDL_Event* event) {
    if (event->type == SDL_FINGERUP || event->type == SDL_MOUSEBUTTONDOWN || event->type == SDL_KEYDOWN) {
        gPlayerActed = true;
    }
    if (emscripten_is_main_runtime_thread()) {
        cf_loop_wake();
    } else {
        MAIN_THREAD_ASYNC_EM_ASM({
            if (Module.cfLoop) Module.cfLoop.wake();
        });
    }
    return 0;
}

}  // namespace

bool Application::CreateOutput() {
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, options_.width,
                               options_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error(std::string("The canvas could not be used: ") + SDL_GetError());
        return false;
    }
    std::string why = "WebGL";
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    rendererChoice_ = "gpu";
    if (!sdlRenderer_) {
        why = std::string("no WebGL: ") + SDL_GetError();
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        rendererChoice_ = "software";
    }
    if (!sdlRenderer_) return false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    Log::Info("Renderer: " + rendererChoice_ + " (" + why + "), " + std::to_string(w) + "x" + std::to_string(h) +
              " pixels at a device pixel ratio of " + std::to_string(emscripten_get_device_pixel_ratio()));
    if (cf_storage_refused()) {
        char* why = cf_storage_refusal();
        Log::Warning(std::string("Storage: the browser keeps no data for this page (") + why +
                     "); the game runs, but new saves cannot be kept");
        free(why);
    }
    SDL_AddEventWatch(OnEvent, nullptr);
    return true;
}

int Application::Run(const std::string& firstScene, std::function<int(int)> ended) {
    ended_ = std::move(ended);
    // The canvas's drawing buffer is cleared once the page has shown it.
    if (renderer_) renderer_->SetBackBufferCleared();
    if (!Begin(firstScene)) {
        auto stop = std::move(ended_);
        const int code = stop ? stop(1) : 1;
        cf_game_ended(code);
        return code;
    }
    cf_loop_next(-1);
    return 0;
}

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void cf_loop_turn() {
    using engine::Application;
    Application* app = Application::Instance();
    if (!app || !app->Running()) return;
    if (engine::gPlayerActed && !engine::AudioSystem::IsAvailable()) {
        engine::gPlayerActed = false;
        engine::AudioSystem::Init();
    }
    engine::ApplySafeArea();
    const double slept = engine::gIdleSinceMs >= 0 ? (emscripten_get_now() - engine::gIdleSinceMs) / 1000.0 : 0;
    engine::gIdleSinceMs = -1;
    if (!app->Turn(slept)) {
        engine::cf_game_ended(app->End());
        return;
    }
    if (!engine::gFirstFrameReported && app->StartupToFirstFrameMs() >= 0) {
        engine::gFirstFrameReported = true;
        engine::cf_first_frame();
    }
    // While something moves, the browser's animation frames pace the turns; an idle turn
    // draws nothing, so one that is due within a frame takes the next animation frame too.
    const double wait = app->Idle() ? app->IdleWaitSeconds() : 0;
    if (wait > 1.0 / 60.0) {
        engine::gIdleSinceMs = emscripten_get_now();
        engine::cf_loop_next(std::isinf(wait) ? wait : wait * 1000.0);
    } else {
        engine::cf_loop_next(-1.0);
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void cf_set_safe_area(double top, double right, double bottom, double left) {
    const double insets[4] = {top, right, bottom, left};
    for (int i = 0; i < 4; ++i) engine::gInsets[i] = insets[i] > 0 && insets[i] < 1e4 ? insets[i] : 0;
    engine::ApplySafeArea();
    // The page calls this on every resize of the browser's window, after which SDL may have
    // set the canvas's size again, which clears it, though the size is what it was.
    engine::Redraw::Request();
    engine::cf_loop_wake();
}

// The browser's back: the game's back key, as a phone's back button is.
extern "C" EMSCRIPTEN_KEEPALIVE void cf_back_pressed() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLK_AC_BACK;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&e);
}

// The page's automation (the browser tests) asks the game questions (engine/platform/Automation.h).
extern "C" EMSCRIPTEN_KEEPALIVE const char* cf_ask(const char* question) {
    static std::string answer;
    answer = engine::Automation::Ask(question ? question : "");
    return answer.c_str();
}
