#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/WakeUp.h"

namespace engine {
namespace {

struct State {
    bool open = false;
    bool ownsSubsystem = false;
    float listenerVolume = 1.0f;
    std::array<float, AudioSystem::kChannelCount> volume{};
    std::array<bool, AudioSystem::kChannelCount> looping{};
    std::array<uint64_t, AudioSystem::kChannelCount> startedAt{};  // play order, for stealing
    uint64_t plays = 0;
    std::function<void(int)> finishedHandler;
    SDL_AudioDeviceID device = 0;  // the mixer's; 0 when it cannot be told (then it never sleeps)
    bool asleep = false;
    double quietSince = -1;  // the frame time since which nothing has played
};

State& TheState() {
    static State state = [] {
        State s;
        s.volume.fill(1.0f);
        return s;
    }();
    return state;
}

bool ValidChannel(int channel) { return channel >= 0 && channel < AudioSystem::kChannelCount; }

float Clamp01(float v) {
    if (!(v >= 0.0f)) return 0.0f;  // NaN too
    return std::min(v, 1.0f);
}

void Apply(int channel) {
    auto& s = TheState();
    const float level = s.volume[channel] * s.listenerVolume;
    Mix_Volume(channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

// Runs on the mixer's audio thread with the audio lock held (or inside a halt call):
// nothing but handing the news to the main thread belongs here.
void OnChannelFinished(int channel) {
    MainThread::Post([channel] {
        auto& s = TheState();
        if (s.finishedHandler) s.finishedHandler(channel);
    });
}

// The mixer opens its device without naming it: it is the one open device of the
// process. Another one open too (a capture) leaves the mixer's device awake.
SDL_AudioDeviceID FindMixerDevice() {
    SDL_AudioDeviceID found = 0;
    for (SDL_AudioDeviceID id = 1; id <= 16; ++id) {  // SDL keeps its open devices in 16 slots
        if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_STOPPED) continue;
        if (found) return 0;
        found = id;
    }
    SDL_ClearError();  // the ids asked about that were not open
    return found;
}

void Sleep() {
    auto& s = TheState();
    if (s.asleep || !s.device) return;
    SDL_PauseAudioDevice(s.device, 1);
    // The audio thread takes this lock before every buffer: it waits here until Wake.
    SDL_LockAudioDevice(s.device);
    s.asleep = true;
}

// After the sound that ends the sleep has been started: its first buffer is the next
// one mixed.
void Wake() {
    auto& s = TheState();
    s.quietSince = -1;
    if (!s.asleep) return;
    s.asleep = false;
    SDL_PauseAudioDevice(s.device, 0);
    SDL_UnlockAudioDevice(s.device);
}

int PickChannel() {
    auto& s = TheState();
    for (int ch = 0; ch < AudioSystem::kChannelCount; ++ch) {
        if (!s.looping[ch] && !Mix_Playing(ch)) return ch;
    }
    int oldest = -1;
    for (int ch = 0; ch < AudioSystem::kChannelCount; ++ch) {
        if (s.looping[ch]) continue;
        if (oldest < 0 || s.startedAt[ch] < s.startedAt[oldest]) oldest = ch;
    }
    return oldest;
}

int Play(const AudioClip& clip, float volume, bool loop) {
    auto& s = TheState();
    if (!s.open) return -1;
    Mix_Chunk* chunk = clip.Chunk();
    if (!chunk) return -1;
    const int channel = PickChannel();
    if (channel < 0) return -1;
    // The level is set before the start so that not one buffer plays at the old volume.
    s.volume[channel] = Clamp01(volume);
    Apply(channel);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::Warning("Audio: cannot play '" + clip.Name() + "': " + Mix_GetError());
        return -1;
    }
    s.looping[channel] = loop;
    s.startedAt[channel] = ++s.plays;
    Wake();
    return channel;
}

}  // namespace

// Goes from the cheapest evidence to the costliest: environment variables, where an empty value
// counts as unset, then server sockets, then the list of cards. On platforms other than Linux the
// answer is true without looking.
bool AudioSystem::SoundOutputLikely(const char* cardsFile) {
#ifdef __linux__
    if (const char* driver = std::getenv("SDL_AUDIODRIVER"); driver && *driver) return true;
    if (const char* server = std::getenv("PULSE_SERVER"); server && *server) return true;
    // With an error code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code ec;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const std::filesystem::path dir(runtime);
        for (const char* socket : {"pulse/native", "pipewire-0"}) {
            if (std::filesystem::exists(dir / socket, ec)) return true;
        }
    }
    // If the file cannot be opened, the loop reads no line and the answer is false.
    std::ifstream cards(cardsFile);
    std::string line;
    // "--- no soundcards ---" when the kernel knows none; a card's line starts with its number.
    while (std::getline(cards, line)) {
        const auto first = line.find_first_not_of(' ');
        if (first != std::string::npos && std::isdigit(static_cast<unsigned char>(line[first]))) return true;
    }
    return false;
#else
    (void)cardsFile;
    return true;
#endif
}

bool AudioSystem::Init() {
    auto& s = TheState();
    if (s.open) return true;
    if (!SoundOutputLikely()) {
        // Asking ALSA anyway would fill the terminal with its own error lines.
        Log::Info("Audio: no sound card or sound server found; the game runs silently");
        return false;
    }
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "); playing without sound");
            return false;
        }
        s.ownsSubsystem = true;
    }
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("Audio: the mixer did not open (") + Mix_GetError() + "); playing without sound");
        if (s.ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.ownsSubsystem = false;
        return false;
    }
    Mix_AllocateChannels(kChannelCount);
    s.open = true;
    s.device = FindMixerDevice();
    s.asleep = false;
    s.quietSince = -1;
    s.looping.fill(false);
    for (int ch = 0; ch < kChannelCount; ++ch) Apply(ch);
    Mix_ChannelFinished(&OnChannelFinished);
    return true;
}

void AudioSystem::Shutdown() {
    auto& s = TheState();
    if (!s.open) return;
    // A parked audio thread would never see that the device closes.
    Wake();
    // Closing is not "a sound finished": nobody should react to it, and at exit nobody drains.
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    AudioClip::ReleaseAllChunks();
    Mix_CloseAudio();
    if (s.ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.ownsSubsystem = false;
    s.open = false;
    s.device = 0;
    s.looping.fill(false);
}

bool AudioSystem::IsAvailable() { return TheState().open; }

void AudioSystem::Update(double now) {
    auto& s = TheState();
    if (!s.open || !s.device || s.asleep) return;
    if (Mix_Playing(-1) > 0) {
        s.quietSince = -1;
        return;
    }
    if (s.quietSince < 0 || s.quietSince > now) s.quietSince = now;
    if (now - s.quietSince >= kQuietSecondsBeforeSleep) Sleep();
    else WakeUp::At(s.quietSince + kQuietSecondsBeforeSleep);
}

bool AudioSystem::IsAsleep() { return TheState().asleep; }

int AudioSystem::PlayOneShot(const AudioClip& clip, float volume) { return Play(clip, volume, false); }

int AudioSystem::PlayLoop(const AudioClip& clip, float volume) { return Play(clip, volume, true); }

void AudioSystem::Stop(int channel) {
    auto& s = TheState();
    if (!s.open || !ValidChannel(channel)) return;
    s.looping[channel] = false;
    Mix_HaltChannel(channel);
}

void AudioSystem::StopAll() {
    auto& s = TheState();
    if (!s.open) return;
    s.looping.fill(false);
    Mix_HaltChannel(-1);
}

bool AudioSystem::IsPlaying(int channel) {
    return TheState().open && ValidChannel(channel) && Mix_Playing(channel) != 0;
}

void AudioSystem::SetVolume(int channel, float volume) {
    auto& s = TheState();
    if (!ValidChannel(channel)) return;
    s.volume[channel] = Clamp01(volume);
    if (s.open) Apply(channel);
}

float AudioSystem::Volume(int channel) {
    return ValidChannel(channel) ? TheState().volume[channel] : 0.0f;
}

void AudioSystem::SetListenerVolume(float volume) {
    auto& s = TheState();
    s.listenerVolume = Clamp01(volume);
    if (!s.open) return;
    for (int ch = 0; ch < kChannelCount; ++ch) Apply(ch);
}

float AudioSystem::ListenerVolume() { return TheState().listenerVolume; }

void AudioSystem::SetChannelFinishedHandler(std::function<void(int channel)> handler) {
    TheState().finishedHandler = std::move(handler);
}

}  // namespace engine
