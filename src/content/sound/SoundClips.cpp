#include "content/sound/SoundClips.h"

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "content/sound/SoundSynth.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/MainThread.h"
#include "engine/platform/Worker.h"

namespace content {

int RegisterSoundClips() {
    const SoundBank bank = MakeSoundBank();
    int count = 0;
    for (const auto& [name, pcm] : bank.sounds) {
        auto clip = engine::AudioClip::FromWav(name, ToWav(pcm));
        clip->Prepare();
        engine::AudioClips::Register(name, std::move(clip));
        ++count;
    }
    return count;
}

namespace {

using Wavs = std::vector<std::pair<std::string, std::vector<uint8_t>>>;

struct Synthesis {
    std::vector<std::shared_ptr<engine::AudioClip>> clips;  // main thread only
    std::mutex mutex;
    Wavs made;          // written by the worker under the mutex
    bool done = false;  // likewise
    std::shared_ptr<engine::WorkItem> work;

    ~Synthesis() {
        if (work && !work->Cancel()) work->Wait();
    }
};

engine::Worker& SoundWorker() {
    static engine::Worker worker("sounds");
    return worker;
}

std::unique_ptr<Synthesis>& Current() {
    static std::unique_ptr<Synthesis> current;
    return current;
}

// Main thread: hands the worker's bytes to their clips, once.
int Deliver(Synthesis& s) {
    Wavs made;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (!s.done) return 0;
        made = std::move(s.made);
        s.made.clear();
    }
    int count = 0;
    for (auto& [name, wav] : made) {
        for (auto& clip : s.clips) {
            if (clip->Name() != name || !clip->IsPending()) continue;
            // The mixer's copy is made on first play: a clip the menu never plays costs
            // only its bytes, not a converted copy in the device's format as well.
            clip->SetWav(std::move(wav));
            ++count;
        }
    }
    return count;
}

}  // namespace

void StartSoundClips() {
    FinishSoundClips();
    auto s = std::make_unique<Synthesis>();
    for (std::string_view name : SoundBankNames()) {
        auto clip = engine::AudioClip::Pending(std::string(name));
        engine::AudioClips::Register(std::string(name), clip);
        s->clips.push_back(std::move(clip));
    }
    Synthesis* state = s.get();
    Current() = std::move(s);
    state->work = SoundWorker().Submit([state] {
        Wavs made;
        for (const auto& [name, pcm] : MakeSoundBank().sounds) made.emplace_back(name, ToWav(pcm));
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            state->made = std::move(made);
            state->done = true;
        }
        // The reply looks the state up again: by the time it runs, Finish may have
        // delivered and a later start replaced it.
        engine::MainThread::Post([state] {
            if (Current().get() == state) Deliver(*state);
        });
    });
}

int FinishSoundClips() {
    std::unique_ptr<Synthesis>& s = Current();
    if (!s) return 0;
    SoundWorker().Finish();
    return Deliver(*s);
}

}  // namespace content
