#pragma once
// Labels are fitted, shaped and rendered into surfaces on a worker thread, so a screen
// that opens with dozens of new labels (or at new sizes, each a font to open) does not
// stall a frame; only turning the surface into a texture stays on the main thread. The
// worker draws with font objects of its own (FontLibrary is per thread).
//
// A job is made on the main thread, handed over with Submit and read back once Done().
// A frame that must be complete calls Finish, which runs a job not yet started right
// there and waits for one under way. Jobs nobody wants any more are dropped with Cancel;
// the worker skips them. Shutdown (before TTF_Quit) stops the worker with work in flight.
// The worker is the engine's Worker; frames wait for its jobs.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/platform/WorkItem.h"
#include "engine/render/SurfaceHandle.h"
#include "engine/render/TextShaper.h"

namespace engine {

struct TextJob : WorkItem {
    // What to draw: the text fitted into a box of boxWidth x boxHeight pixels, shrinking
    // from maxSize (see FitText), in `ink`.
    std::string text;
    TextStyle style;
    int boxWidth = 0, boxHeight = 0;
    int smallSize = 0, maxSize = 0, minSize = 0;
    // One line that does not fit even at minSize ends in an ellipsis rather than overflowing.
    bool ellipsis = false;
    SDL_Color ink{255, 255, 255, 255};

    // The result, to be read once Done().
    TextFit fit;
    SurfaceHandle surface;  // nullptr when nothing is drawn

    // Fits and renders on the calling thread.
    void Run() override;

protected:
    // The label draws its new picture in the next frame.
    void OnDoneOnWorker() override;
};

class TextWorker {
public:
    // Off: Submit runs every job on the spot (the way it was before the worker).
    static void SetEnabled(bool enabled);
    static bool Enabled();

    // Queues the job; it runs on the spot while the worker is off.
    static void Submit(const std::shared_ptr<TextJob>& job);
    // Main thread: the job is done when this returns.
    static void Finish(TextJob& job);
    // The job's result is not wanted; the worker skips it if it has not started.
    static void Cancel(TextJob& job);
    // Jobs submitted and not yet done or cancelled.
    static int Pending();
    // Stops the worker: queued jobs are dropped, the one under way finishes first. A later
    // Submit starts it again.
    static void Shutdown();
};

}  // namespace engine
