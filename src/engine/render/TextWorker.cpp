/*
 * Fits a label's text to its box and renders it to a surface, on one shared worker thread or, when
 * that is switched off or SDL_ttf is not up, inside Submit itself. Run leaves the outcome in fit
 * and surface for the submitter to read. A job done on the worker then has the main thread request
 * a redraw.
 */
#include "engine/render/TextWorker.h"

#include <atomic>

#include "engine/core/MainThread.h"
#include "engine/core/Redraw.h"
#include "engine/platform/Worker.h"
#include "engine/render/FontLibrary.h"

namespace engine {

void TextJob::Run() {
    fit = FitText(text, style, boxWidth, boxHeight, smallSize, maxSize, minSize);
    // A copy takes the fitted size and wrap; style keeps the caller's wrap flag, which the
    // ellipsis test reads.
    TextStyle drawn = style;
    drawn.pixelSize = fit.pixelSize;
    drawn.wrap = fit.wrap;
    if (ellipsis && !fit.fits && !style.wrap) {
        surface.reset(RenderText(Ellipsize(text, drawn, boxWidth), drawn, boxWidth, ink));
        // Was false on entry here; readers now see the shortened line as fitting.
        fit.fits = true;
        return;
    }
    surface.reset(RenderText(text, drawn, boxWidth, ink));
}

void TextJob::OnDoneOnWorker() {
    MainThread::Post([] { Redraw::Request(); });
}

namespace {

Worker& TheWorker() {
    // Its thread keeps the fonts it has opened (FontLibrary is per thread).
    static Worker worker("text", Worker::Frames::Wait, Worker::Idle::KeepThread);
    return worker;
}

std::atomic<bool>& EnabledFlag() {
    static std::atomic<bool> enabled{true};
    return enabled;
}

}  // namespace

void TextWorker::SetEnabled(bool enabled) { EnabledFlag() = enabled; }
bool TextWorker::Enabled() { return EnabledFlag(); }

void TextWorker::Submit(const std::shared_ptr<TextJob>& job) {
    // Only the main thread starts SDL_ttf; a worker that found it down would draw nothing.
    if (!Enabled() || !FontLibrary::Instance().EnsureTtf()) {
        job->Finish();
        return;
    }
    TheWorker().Submit(job);
}

void TextWorker::Finish(TextJob& job) { job.Finish(); }

void TextWorker::Cancel(TextJob& job) { job.Cancel(); }

int TextWorker::Pending() { return TheWorker().Pending(); }

// TheWorker() constructs the worker on first use, even when that is this call.
void TextWorker::Shutdown() { TheWorker().Stop(); }

}  // namespace engine
