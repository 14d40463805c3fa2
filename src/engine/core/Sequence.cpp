/*
 * Keeps a list of suspended coroutines and resumes those whose wait is over. Start takes over the
 * coroutine's handle, lists it and runs it to its first wait; each wait then records a clock and a
 * deadline in the promise, which RunPhase tests through Ready. An entry ends by completing, by
 * being stopped or by losing its owner, and all three go through Finish. StopAll leaves its
 * entries listed, marked finished, for a later phase to sweep out.
 */
#include "engine/core/Sequence.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// The owner pointer serves only for comparing addresses and is not dereferenced; ownerRef decides
// whether the sequence may go on.
struct Entry {
    Sequence::Handle handle;
    const Component* owner = nullptr;
    Ref<Component> ownerRef;
    bool running = false;
    bool finished = false;  // done, or stopped: the handle is destroyed when not running
};

std::vector<std::unique_ptr<Entry>>& Entries() {
    static std::vector<std::unique_ptr<Entry>> entries;
    return entries;
}

// Destroying a coroutine frame while its body executes is undefined, so a sequence that stops
// itself is only marked here, and Resume calls this again once control is back.
void Finish(Entry& e) {
    e.finished = true;
    if (!e.running && e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
}

// Resumes one entry; returns false when it should be dropped.
void Resume(Entry& e) {
    e.running = true;
    e.handle.resume();
    e.running = false;
    if (e.handle.done() || e.finished) Finish(e);
}

bool Ready(const Sequence::promise_type& p, bool endOfFramePhase) {
    if (endOfFramePhase) return p.clock == WaitClock::EndOfFrame;
    if (p.clock == WaitClock::EndOfFrame) return false;
    // A wait begun in frame 10 is first eligible in frame 11, even if its deadline has already
    // passed.
    if (Time::frameCount <= p.afterFrame) return false;
    switch (p.clock) {
        case WaitClock::NextFrame: return true;
        // The small tolerance keeps rounding in the summed clock from delaying a due wait by a
        // frame.
        case WaitClock::Scaled: return Time::time + 1e-9 >= p.until;
        case WaitClock::Realtime: return Time::unscaledTime + 1e-9 >= p.until;
        default: return false;
    }
}

void RunPhase(bool endOfFrame) {
    auto& entries = Entries();
    // Sequences started during this phase wait for the next one.
    const size_t count = entries.size();
    // A resumed body may call Clear, which shrinks the list, hence the second bound.
    for (size_t i = 0; i < count && i < entries.size(); ++i) {
        Entry& e = *entries[i];
        if (e.finished) continue;
        if (!e.ownerRef) {
            Finish(e);
            continue;
        }
        if (Ready(e.handle.promise(), endOfFrame)) Resume(e);
    }
    std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return e->finished && !e->running; });
}

}  // namespace

// Swallowing the exception lets the coroutine go on to its final suspend, so done() is true and
// Resume frees it like a normal end.
void Sequence::promise_type::unhandled_exception() noexcept {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& ex) {
        Log::Error(std::string("A timed sequence stopped on an exception: ") + ex.what());
    } catch (...) {
        Log::Error("A timed sequence stopped on an unknown exception");
    }
}

void WaitAwaiter::await_suspend(Sequence::Handle h) const noexcept {
    auto& p = h.promise();
    p.clock = clock;
    p.afterFrame = Time::frameCount;
    switch (clock) {
        case WaitClock::Scaled: p.until = Time::time + seconds; break;
        case WaitClock::Realtime: p.until = Time::unscaledTime + seconds; break;
        default: p.until = 0; break;
    }
}

void Sequences::Start(Component* owner, Sequence sequence) {
    Sequence::Handle h = sequence.Release();
    if (!h) return;
    auto entry = std::make_unique<Entry>();
    entry->handle = h;
    entry->owner = owner;
    entry->ownerRef = owner;
    Entry* raw = entry.get();
    // Listed before it runs, so that StopAll can find it from inside the body. The raw pointer
    // survives further starts made there, since a growing vector moves the unique_ptrs and not the
    // entries.
    Entries().push_back(std::move(entry));
    // Runs at once up to its first wait, like a direct call would.
    Resume(*raw);
}

void Sequences::StopAll(const Component* owner) {
    for (auto& e : Entries()) {
        if (e->owner == owner && !e->finished) Finish(*e);
    }
}

int Sequences::RunningCount(const Component* owner) {
    int n = 0;
    for (auto& e : Entries()) n += (e->owner == owner && !e->finished) ? 1 : 0;
    return n;
}

void Sequences::RunFramePhase() { RunPhase(false); }
void Sequences::RunEndOfFramePhase() { RunPhase(true); }

void Sequences::Clear() {
    auto& entries = Entries();
    for (auto& e : entries) Finish(*e);
    // A sequence that calls this from its own body keeps its entry, because Resume still uses it
    // after control returns.
    std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return !e->running; });
}

int Sequences::Count() {
    int n = 0;
    for (auto& e : Entries()) n += e->finished ? 0 : 1;
    return n;
}

}  // namespace engine

namespace engine {

double Sequences::SecondsToNextResume() {
    double next = std::numeric_limits<double>::infinity();
    for (auto& e : Entries()) {
        if (e->finished || !e->handle) continue;
        const auto& p = e->handle.promise();
        switch (p.clock) {
            case WaitClock::NextFrame:
            case WaitClock::EndOfFrame: return 0;
            case WaitClock::Scaled:
                // Scaled time left becomes real seconds: 1 s left at timeScale 0.5 gives 2 s.
                if (Time::timeScale > 0) next = std::min(next, std::max(0.0, (p.until - Time::time) / Time::timeScale));
                break;
            case WaitClock::Realtime: next = std::min(next, std::max(0.0, p.until - Time::unscaledTime)); break;
        }
    }
    return next;
}

}  // namespace engine
