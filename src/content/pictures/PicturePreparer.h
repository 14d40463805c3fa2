#pragma once
// Draws pool pictures on a worker thread while the menu shows, so that no frame pays for
// an emoji glyph (about 0.7 ms each, cold). The worker draws with an emoji font object of
// its own; the main thread takes the finished surfaces and makes the textures. A board
// that asks for a picture the worker has not reached yet waits for that one picture (it
// goes to the front of the queue), so a board never shows a wrong or missing picture and
// a seeded run shows what it always showed.
#include <optional>
#include <string_view>
#include <vector>

struct SDL_Surface;

namespace content {

struct PoolPicture;

class PicturePreparer {
public:
    // Main thread. Queues the pictures not queued or drawn yet and starts the worker when
    // it is not running. False when the emoji font cannot be opened for it: then nothing
    // is queued, and the pictures are drawn where they are asked for, as before.
    static bool Start(const std::vector<const PoolPicture*>& pictures);

    // Main thread. The picture the worker drew (the caller owns the surface; nullptr when
    // the font drew nothing for it, with the worker's log line), waiting while it is
    // queued or being drawn. nullopt when the worker was never given that name.
    static std::optional<SDL_Surface*> Take(std::string_view name);

    // Main thread. Waits until everything queued is drawn.
    static void Finish();
    // Main thread. Drops the queue, waits for the picture in hand, frees what nobody took
    // and closes the worker's font. Call before SDL_ttf shuts down; Start may follow.
    static void Stop();

    // Pictures the worker has drawn since the process started (any thread).
    static int DrawnCount();
};

}  // namespace content
