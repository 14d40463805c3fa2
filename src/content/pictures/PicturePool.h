#pragma once
// The pool pictures as resources: "picture/<name>" ("picture/apple") through
// engine::Resources, each drawn from the emoji font once (ahead of time on a worker, or
// on first use) and then kept for the life of the process, so a board refill with
// pictures already shown draws no glyph.
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Sprite;
}

namespace content {

class PicturePool {
public:
    static constexpr std::string_view kPrefix = "picture/";

    // The resource path of a pool picture.
    static std::string Path(std::string_view name) { return std::string(kPrefix) + std::string(name); }

    // Registers the "picture/" provider; calling it again does nothing.
    static void Register();

    // The pool picture of that name, drawn once and kept; nullptr (with a log line) for a
    // name outside the pool or when the emoji font cannot draw it.
    static std::shared_ptr<engine::Sprite> Load(std::string_view name);

    // Starts drawing every pool picture not drawn yet on a worker and returns at once, so
    // that no board pays for its pictures in the frame that shows it and start-up does not
    // wait for them either. Load takes the worker's pictures; one asked for before the
    // worker reached it is drawn next while Load waits. The game calls this at start-up;
    // without it (tests) each picture is drawn where it is first asked for.
    static void PrepareAll();
    // Ends the worker (the process is closing, before SDL_ttf goes); pictures already
    // loaded stay, the rest are drawn on demand again.
    static void StopPreparing();

    // How many pictures have been drawn so far, by the worker or on demand (a benchmark
    // and test probe).
    static int RenderCount();
};

}  // namespace content
