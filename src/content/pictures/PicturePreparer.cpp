/*
 * Draws queued pictures on one worker job and hands the surfaces to the main thread. Start queues
 * entries and submits the job if none is running; the job moves each picture from the queue
 * through inHand into drawn, where Take collects it. The mutex guards this shared state, and the
 * condition variable signals each finished picture and the end of the job. Stop ends the job
 * before it closes the font that the job draws with.
 */
#include "content/pictures/PicturePreparer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>

#include "content/pictures/EmojiPicture.h"
#include "content/pictures/PictureTable.h"
#include "engine/core/Log.h"
#include "engine/platform/Worker.h"
#include "engine/render/FontLibrary.h"

namespace content {
namespace {

// Pool names point into the pool's static table, so they can be kept as views. The queue is
// kept here rather than as the worker's jobs, because a board's Take moves a picture to its
// front; the worker runs one job that draws until the queue is empty.
struct Preparer {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<const PoolPicture*> queue;
    // Keeps a picture findable by Queued after it leaves the queue and before it reaches drawn.
    const PoolPicture* inHand = nullptr;
    // A nullptr value means the picture was tried and nothing came of it. Surfaces here belong to
    // the preparer until Take removes them.
    std::map<std::string_view, SDL_Surface*> drawn;  // finished, not taken yet
    std::set<std::string_view> given;                // ever queued since the last Stop
    bool running = false;
    bool stopping = false;
    TTF_Font* font = nullptr;  // the worker's alone while it runs
    std::atomic<int> drawnCount{0};
    // Declared last, so it is destroyed before the members its job uses.
    engine::Worker worker{"pictures"};

    ~Preparer() { Stop(); }

    void DrawQueue() {
        std::unique_lock<std::mutex> lock(mutex);
        while (!stopping && !queue.empty()) {
            inHand = queue.front();
            queue.pop_front();
            const PoolPicture* picture = inHand;
            // Drawing happens unlocked, so the main thread can queue, reorder or take pictures
            // meanwhile.
            lock.unlock();
            SDL_Surface* surface = RenderEmojiPictureWith(font, picture->emoji);
            drawnCount.fetch_add(1);
            lock.lock();
            drawn[picture->name] = surface;
            inHand = nullptr;
            changed.notify_all();
        }
        // Cleared under the same lock that saw the queue empty: Start either adds its pictures
        // before that check or finds running false and submits a new job.
        running = false;
        changed.notify_all();
    }

    void Stop() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
            queue.clear();
        }
        // The job must be over before the font is closed and the leftover surfaces are freed.
        worker.Finish();
        for (auto& [name, surface] : drawn) {
            if (surface) SDL_FreeSurface(surface);
        }
        drawn.clear();
        // Forgetting the names lets a later Start queue the same pictures again.
        given.clear();
        engine::FontLibrary::CloseOwnFont(font);
        font = nullptr;
        stopping = false;
    }
};

Preparer& ThePreparer() {
    static Preparer preparer;
    return preparer;
}

// The caller must hold the mutex.
bool Queued(const Preparer& w, std::string_view name) {
    return (w.inHand && w.inHand->name == name) ||
           std::any_of(w.queue.begin(), w.queue.end(), [&](const PoolPicture* p) { return p->name == name; });
}

}  // namespace

bool PicturePreparer::Start(const std::vector<const PoolPicture*>& pictures) {
    Preparer& w = ThePreparer();
    if (!w.font) {
        const std::string file = engine::FontLibrary::Instance().FontFile(engine::FontFace::Emoji, engine::FontWeight::Regular);
        w.font = engine::FontLibrary::OpenOwnFont(file, kEmojiPictureSize);
        if (!w.font) {
            engine::Log::Warning("Pictures are drawn as boards ask for them: the emoji font " + file + " cannot be opened for the worker");
            return false;
        }
    }
    std::unique_lock<std::mutex> lock(w.mutex);
    for (const PoolPicture* p : pictures) {
        // A name already given is skipped even after its picture was taken, so repeated calls
        // queue nothing twice.
        if (p && w.given.insert(p->name).second) w.queue.push_back(p);
    }
    // A running job picks up the new entries by itself.
    if (w.running || w.queue.empty()) return true;
    // Set before the job is submitted, so a Take that comes first waits instead of giving up.
    w.running = true;
    lock.unlock();
    w.worker.Submit([&w] { w.DrawQueue(); });
    return true;
}

std::optional<SDL_Surface*> PicturePreparer::Take(std::string_view name) {
    Preparer& w = ThePreparer();
    std::unique_lock<std::mutex> lock(w.mutex);
    auto found = w.drawn.find(name);
    if (found == w.drawn.end()) {
        if (!Queued(w, name)) return std::nullopt;
        // The board needs it now: it goes next, and this frame waits for it alone.
        auto it = std::find_if(w.queue.begin(), w.queue.end(), [&](const PoolPicture* p) { return p->name == name; });
        // With A in hand and B, C, D queued, asking for D makes the queue D, B, C; the wait then
        // covers A and D. A picture already in hand is not in the queue and is just waited for.
        if (it != w.queue.end()) {
            const PoolPicture* wanted = *it;
            w.queue.erase(it);
            w.queue.push_front(wanted);
        }
        // The second condition ends the wait if the job stops without drawing this name.
        w.changed.wait(lock, [&] { return w.drawn.count(name) > 0 || !w.running; });
        found = w.drawn.find(name);
        if (found == w.drawn.end()) return std::nullopt;
    }
    SDL_Surface* surface = found->second;
    // The surface now belongs to the caller; a second Take of this name gives nullopt.
    w.drawn.erase(found);
    return surface;
}

void PicturePreparer::Finish() {
    Preparer& w = ThePreparer();
    std::unique_lock<std::mutex> lock(w.mutex);
    // Returns at once when no job is running.
    w.changed.wait(lock, [&] { return !w.running; });
}

void PicturePreparer::Stop() { ThePreparer().Stop(); }

int PicturePreparer::DrawnCount() { return ThePreparer().drawnCount.load(); }

}  // namespace content
