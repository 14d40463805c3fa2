#include "engine/render/TextWorker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/MainThread.h"
#include "engine/core/Redraw.h"
#include "engine/render/FontLibrary.h"

namespace engine {

void TextJob::Run() {
    fit = FitText(text, style, boxWidth, boxHeight, smallSize, maxSize, minSize);
    TextStyle drawn = style;
    drawn.pixelSize = fit.pixelSize;
    drawn.wrap = fit.wrap;
    if (ellipsis && !fit.fits && !style.wrap) {
        surface.reset(RenderText(Ellipsize(text, drawn, boxWidth), drawn, boxWidth, ink));
        fit.fits = true;
        return;
    }
    surface.reset(RenderText(text, drawn, boxWidth, ink));
}

namespace {

struct Worker {
    std::mutex lock;
    std::condition_variable wake;      // a job was queued, or stop
    std::condition_variable finished;  // a job is done
    std::deque<std::shared_ptr<TextJob>> queue;
    std::thread thread;
    bool stop = false;
    std::atomic<bool> enabled{true};
    std::atomic<int> pending{0};

    ~Worker() { Stop(); }

    void Stop() {
        {
            std::lock_guard guard(lock);
            stop = true;
            for (auto& job : queue) {
                int queued = TextJob::kQueued;
                if (job->state.compare_exchange_strong(queued, TextJob::kCancelled)) Settle();
            }
            queue.clear();
        }
        wake.notify_all();
        if (thread.joinable()) thread.join();
        std::lock_guard guard(lock);
        stop = false;
    }

    // One job fewer in flight.
    void Settle() {
        pending.fetch_sub(1);
        MainThread::EndWork();
    }

    void Loop() {
        for (;;) {
            std::shared_ptr<TextJob> job;
            {
                std::unique_lock guard(lock);
                wake.wait(guard, [&] { return stop || !queue.empty(); });
                if (stop) return;
                job = std::move(queue.front());
                queue.pop_front();
                int queued = TextJob::kQueued;
                if (!job->state.compare_exchange_strong(queued, TextJob::kRunning)) continue;  // cancelled or taken
            }
            job->Run();
            {
                std::lock_guard guard(lock);
                job->state.store(TextJob::kDone, std::memory_order_release);
            }
            finished.notify_all();
            Settle();
            // The label draws its new picture in the next frame.
            MainThread::Post([] { Redraw::Request(); });
        }
    }
};

Worker& TheWorker() {
    static Worker worker;
    return worker;
}

}  // namespace

void TextWorker::SetEnabled(bool enabled) { TheWorker().enabled = enabled; }
bool TextWorker::Enabled() { return TheWorker().enabled; }

void TextWorker::Submit(const std::shared_ptr<TextJob>& job) {
    Worker& w = TheWorker();
    // Only the main thread starts SDL_ttf; a worker that found it down would draw nothing.
    if (!w.enabled || !FontLibrary::Instance().EnsureTtf()) {
        job->Run();
        job->state.store(TextJob::kDone, std::memory_order_release);
        return;
    }
    w.pending.fetch_add(1);
    MainThread::BeginWork();
    {
        std::lock_guard guard(w.lock);
        if (!w.thread.joinable()) w.thread = std::thread([&w] { w.Loop(); });
        w.queue.push_back(job);
    }
    w.wake.notify_one();
}

void TextWorker::Finish(TextJob& job) {
    if (job.Done()) return;
    Worker& w = TheWorker();
    int queued = TextJob::kQueued;
    if (job.state.compare_exchange_strong(queued, TextJob::kRunning)) {
        // Not started: quicker here than behind the rest of the queue.
        job.Run();
        job.state.store(TextJob::kDone, std::memory_order_release);
        w.Settle();
        return;
    }
    std::unique_lock guard(w.lock);
    w.finished.wait(guard, [&] { return job.state.load() != TextJob::kRunning; });
    if (!job.Done()) {
        // Cancelled before: nobody else will run it.
        guard.unlock();
        job.Run();
        job.state.store(TextJob::kDone, std::memory_order_release);
    }
}

void TextWorker::Cancel(TextJob& job) {
    int queued = TextJob::kQueued;
    if (job.state.compare_exchange_strong(queued, TextJob::kCancelled)) TheWorker().Settle();
}

int TextWorker::Pending() { return TheWorker().pending.load(); }

void TextWorker::Shutdown() { TheWorker().Stop(); }

}  // namespace engine
