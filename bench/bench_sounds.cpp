// Start-up cost of the synthesized sounds: the whole bank is made before the first menu.
#include <benchmark/benchmark.h>

#include "content/sound/SoundSynth.h"

namespace {

// Times the synthesis as a whole and then in parts: the full bank, the music loop alone, the short
// sounds without the music, and the conversion of the music to WAV. Each benchmark makes its own
// data and shares nothing with the others.
void BM_MakeSoundBank(benchmark::State& state) {
    for (auto _ : state) {
        content::SoundBank bank = content::MakeSoundBank();
        benchmark::DoNotOptimize(bank.sounds.size());
    }
    state.SetLabel("all ten sounds, music included");
}
BENCHMARK(BM_MakeSoundBank)->Unit(benchmark::kMillisecond);

void BM_MakeMusicLoop(benchmark::State& state) {
    for (auto _ : state) {
        content::Pcm music = content::MakeMusicLoop();
        benchmark::DoNotOptimize(music.samples.data());
    }
}
BENCHMARK(BM_MakeMusicLoop)->Unit(benchmark::kMillisecond);

void BM_MakeFeedbackSounds(benchmark::State& state) {
    for (auto _ : state) {
        // The nine sounds besides the music. The array is built and destroyed within each
        // iteration, so freeing the samples is timed too.
        content::Pcm sounds[] = {
            content::MakeTouchSound(),   content::MakeCorrectSound(), content::MakeWrongSound(),
            content::MakeTimeoutSound(), content::MakeFanfareSound(), content::MakeClickSound(),
            content::MakeShowSound(),    content::MakeExtraLifeSound(), content::MakeLoseLifeSound(),
        };
        benchmark::DoNotOptimize(sounds[0].samples.data());
    }
}
BENCHMARK(BM_MakeFeedbackSounds)->Unit(benchmark::kMillisecond);

void BM_MusicToWav(benchmark::State& state) {
    // Made once outside the loop, so only the conversion is timed.
    const content::Pcm music = content::MakeMusicLoop();
    for (auto _ : state) {
        auto wav = content::ToWav(music);
        benchmark::DoNotOptimize(wav.data());
    }
    // Throughput counts two bytes per sample: 1000 samples over 10 iterations would be 20000
    // bytes.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(music.samples.size() * 2));
}
BENCHMARK(BM_MusicToWav)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
