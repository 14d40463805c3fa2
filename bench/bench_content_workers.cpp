// What start-up and the boards wait for when sounds and pool pictures are made: the
// direct path (the calling thread makes everything: "direct") against the workers
// ("worker": the call returns at once; the work goes on beside the frames). Also the
// worst wait of a board under the worker: a picture asked for the moment the worker
// starts, the last one of its queue.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "content/pictures/EmojiPicture.h"
#include "content/pictures/PicturePreparer.h"
#include "content/pictures/PictureTable.h"
#include "content/sound/SoundClips.h"
#include "engine/core/MainThread.h"
#include "engine/render/FontLibrary.h"

namespace {

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::vector<const content::PoolPicture*> WholePool() {
    std::vector<const content::PoolPicture*> all;
    for (const auto& p : content::PoolPictures()) all.push_back(&p);
    return all;
}

void InitTtf() {
    SDL_Init(SDL_INIT_VIDEO);
    TTF_Init();
    engine::MainThread::BindToCurrentThread();
}

// Argument 1: on the worker.
void BM_StartUpSounds(benchmark::State& state) {
    InitTtf();
    const bool worker = state.range(0) != 0;
    for (auto _ : state) {
        if (worker) content::StartSoundClips();
        else content::RegisterSoundClips();
        state.PauseTiming();
        content::FinishSoundClips();
        engine::MainThread::Drain();
        state.ResumeTiming();
    }
    state.SetLabel(worker ? "worker: start-up waits for" : "direct: start-up waits for");
}
BENCHMARK(BM_StartUpSounds)->ArgName("worker")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_StartUpPictures(benchmark::State& state) {
    InitTtf();
    const bool worker = state.range(0) != 0;
    const auto all = WholePool();
    for (auto _ : state) {
        if (worker) {
            content::PicturePreparer::Start(all);
        } else {
            for (const auto* p : all) SDL_FreeSurface(content::RenderEmojiPicture(p->emoji));
        }
        state.PauseTiming();
        content::PicturePreparer::Finish();
        content::PicturePreparer::Stop();  // frees them, and the next start draws anew
        state.ResumeTiming();
    }
    state.counters["pictures"] = static_cast<double>(all.size());
    state.SetLabel(worker ? "worker: start-up waits for" : "direct: start-up waits for");
}
BENCHMARK(BM_StartUpPictures)->ArgName("worker")->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

// A board asks for the queue's last picture the moment the worker starts: the longest a
// frame can wait for one picture.
void BM_BoardWaitsForAPicture(benchmark::State& state) {
    InitTtf();
    const auto all = WholePool();
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        content::PicturePreparer::Stop();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        content::PicturePreparer::Start(all);
        if (auto s = content::PicturePreparer::Take(all.back()->name)) SDL_FreeSurface(*s);
        longest = std::max(longest, MsSince(start));
    }
    content::PicturePreparer::Stop();
    state.counters["longest_ms"] = longest;
}
BENCHMARK(BM_BoardWaitsForAPicture)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
