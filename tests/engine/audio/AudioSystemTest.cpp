/*
 * Plays generated tones through the real SDL_mixer on SDL's dummy driver and checks the audio
 * system's channels, volumes, sleeping device and behaviour with no mixer at all. Tones are built
 * in memory as WAV bytes, turned into clips and played; results are read back both from the audio
 * system and straight from the mixer. The audio system, the clip registry, the main-thread queue
 * and the environment are shared by the whole process, so fixtures and tests put back what they
 * change. Sleep tests pass their own time to Update, while playback itself runs in real time.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <fstream>
#include <filesystem>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/MainThread.h"
#include "engine/core/WakeUp.h"

namespace engine {
namespace {

// WAV numbers are little-endian, so the low byte goes first: 22050 is 0x5622 and is stored as
// 0x22, 0x56. Bits above the lowest 16 are dropped.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Copies exactly four characters, with no terminator, so a shorter name must be padded, as in "fmt
// " with its space.
void PutTag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

// A mono 16-bit 22050 Hz tone; declaredBytes lets a test lie about the data size.
std::vector<uint8_t> ToneWav(double seconds, long declaredBytes = -1) {
    const int rate = 22050;
    // The fraction is cut off: 0.05 s gives 1102.5, so 1102 frames. That is why lengths are
    // compared with a tolerance of a millisecond.
    const uint32_t frames = static_cast<uint32_t>(seconds * rate);
    std::vector<uint8_t> b;
    PutTag(b, "RIFF");
    // The 36 is what follows this field before the samples: 4 bytes of "WAVE", 24 of the format
    // chunk with its header, and 8 of the data chunk's header. It stays truthful even when
    // declaredBytes does not.
    Put32(b, 36 + frames * 2);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    // The 16 bytes of the format chunk: PCM, one channel, the sample rate, bytes per second, bytes
    // per frame and bits per sample.
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, 1);
    Put32(b, rate);
    Put32(b, rate * 2);
    Put16(b, 2);
    Put16(b, 16);
    PutTag(b, "data");
    Put32(b, declaredBytes >= 0 ? static_cast<uint32_t>(declaredBytes) : frames * 2);
    for (uint32_t i = 0; i < frames; ++i) {
        // The value passes through int16_t first because converting a negative double straight to
        // an unsigned type is undefined. The second cast keeps the bit pattern, so -1 is written
        // as 0xFFFF.
        Put16(b, static_cast<uint16_t>(static_cast<int16_t>(6000 * std::sin(2 * M_PI * 440.0 * i / rate))));
    }
    return b;
}

// A volume of -1 asks SDL_mixer for the current value without changing it. The scale runs from 0
// to 128.
int MixerVolume(int channel) { return Mix_Volume(channel, -1); }

// What the mixer hands the device, seen on SDL's audio thread after every buffer is mixed.
struct DeviceTap {
    // Atomic because the audio thread writes these while the test thread reads them.
    static inline std::atomic<int> buffers{0};
    static inline std::atomic<Uint64> firstSound{0};  // when the first buffer with sound was mixed
    static void Watch() {
        buffers = 0;
        firstSound = 0;
        // Installed after the reset, so a count left by an earlier test cannot be taken for this
        // one's.
        Mix_SetPostMix(&PostMix, nullptr);
    }
    static void PostMix(void*, Uint8* stream, int bytes) {
        ++buffers;
        // Zero means no sound so far. Once a time is stored it is kept, and later buffers are
        // merely counted.
        if (firstSound.load() != 0) return;
        const auto* samples = reinterpret_cast<const int16_t*>(stream);
        // The length is in bytes and a sample takes two, hence the halving. A tone starts at
        // sin(0) = 0, so it is the first non-zero sample that counts as sound.
        for (int i = 0; i < bytes / 2; ++i) {
            if (samples[i] != 0) {
                firstSound = SDL_GetPerformanceCounter();
                return;
            }
        }
    }
};

// The subtraction is unsigned, so from must not be later than to.
double MillisecondsBetween(Uint64 from, Uint64 to) { return double(to - from) * 1000.0 / double(SDL_GetPerformanceFrequency()); }

class AudioSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The driver has to be chosen before SDL audio starts, as SDL reads the variable at that
        // point.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_TRUE(AudioSystem::Init());
        ASSERT_TRUE(AudioSystem::IsAvailable());
    }
    // The hooks go first: the finished handler may capture a test's local variables, which are
    // gone by now. The listener volume is reset because it outlasts the mixer, and the main-thread
    // queue is emptied last so that nothing left in it reaches the next test.
    void TearDown() override {
        Mix_SetPostMix(nullptr, nullptr);
        AudioSystem::SetChannelFinishedHandler(nullptr);
        AudioSystem::SetListenerVolume(1.0f);
        AudioSystem::Shutdown();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        MainThread::Clear();
    }
};

TEST_F(AudioSystemTest, OneShotPlaysAndItsEndIsReportedOnTheMainThread) {
    auto clip = AudioClip::FromWav("beep", ToneWav(0.05));
    EXPECT_NEAR(clip->Length(), 0.05f, 1e-3f);
    std::vector<int> finished;
    std::vector<std::thread::id> threads;
    // Records the calling thread as well as the channel, to show that the report arrives through
    // Drain on this thread and not on SDL's audio thread.
    AudioSystem::SetChannelFinishedHandler([&](int channel) {
        finished.push_back(channel);
        threads.push_back(std::this_thread::get_id());
    });

    const int channel = AudioSystem::PlayOneShot(*clip, 1.0f);
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(AudioSystem::IsPlaying(channel));

    // The tone lasts 0.05 s; the 3 seconds are just a limit that turns a lost report into a
    // failure instead of a hang.
    const Uint64 deadline = SDL_GetTicks64() + 3000;
    while (finished.empty() && SDL_GetTicks64() < deadline) {
        SDL_Delay(5);
        MainThread::Drain();
    }
    ASSERT_EQ(finished, std::vector<int>{channel});
    EXPECT_EQ(threads[0], std::this_thread::get_id());
    EXPECT_FALSE(AudioSystem::IsPlaying(channel));
}

TEST_F(AudioSystemTest, TheDeviceSleepsWhileNothingPlaysAndTheFirstSoundAfterALongIdleIsOnTime) {
    DeviceTap::Watch();
    auto clip = AudioClip::FromWav("beep", ToneWav(0.2));
    // Prepared ahead of time, so that converting the clip does not count towards the delay
    // measured below.
    ASSERT_TRUE(clip->Prepare());
    // Nothing plays. On the engine's clock, the device goes to sleep once the quiet has
    // lasted, and the loop is asked to wake for that.
    const double start = 100;
    AudioSystem::Update(start);
    EXPECT_FALSE(AudioSystem::IsAsleep());
    EXPECT_DOUBLE_EQ(WakeUp::SecondsFrom(start), AudioSystem::kQuietSecondsBeforeSleep);
    // The limit is checked from both sides: a hundredth of a second short of it the device is
    // still awake, and exactly at it the device sleeps.
    AudioSystem::Update(start + AudioSystem::kQuietSecondsBeforeSleep - 0.01);
    EXPECT_FALSE(AudioSystem::IsAsleep());
    AudioSystem::Update(start + AudioSystem::kQuietSecondsBeforeSleep);
    ASSERT_TRUE(AudioSystem::IsAsleep());
    WakeUp::Clear();
    // Asleep, SDL's audio thread mixes nothing: at most the buffer it was in the middle of.
    const int buffers = DeviceTap::buffers;
    SDL_Delay(120);  // five buffers' time, had it been awake
    EXPECT_LE(DeviceTap::buffers - buffers, 1);
    // Ten minutes later on the engine's clock, a sound: its first samples reach the
    // device within 30 ms of the call, and its end is not cut.
    AudioSystem::Update(start + 600);
    EXPECT_TRUE(AudioSystem::IsAsleep());
    // Everything mixed so far was silence, so the first sound seen after this must come from the
    // clip played next.
    EXPECT_EQ(DeviceTap::firstSound.load(), 0u);
    // Taken before the call, so the time needed to wake the device is part of the measured delay.
    const Uint64 called = SDL_GetPerformanceCounter();
    const int channel = AudioSystem::PlayOneShot(*clip, 1.0f);
    ASSERT_GE(channel, 0);
    EXPECT_FALSE(AudioSystem::IsAsleep());
    const Uint64 deadline = SDL_GetTicks64() + 1000;
    while (DeviceTap::firstSound.load() == 0 && SDL_GetTicks64() < deadline) SDL_Delay(1);
    ASSERT_NE(DeviceTap::firstSound.load(), 0u) << "the sound never reached the device";
    const double late = MillisecondsBetween(called, DeviceTap::firstSound);
    EXPECT_LE(late, 30.0);
    // Puts the measured delay in the test report even when the check passes.
    RecordProperty("first_sound_after_idle_ms", std::to_string(late));
    // Playing, it never sleeps; after it, the quiet counts from the first frame without it.
    AudioSystem::Update(start + 601);
    EXPECT_FALSE(AudioSystem::IsAsleep());
    while (AudioSystem::IsPlaying(channel) && SDL_GetTicks64() < deadline + 2000) SDL_Delay(5);
    // This is the first update after the sound has ended, so the quiet is counted from 602: half
    // the limit later the device is awake, and the full limit later it sleeps.
    AudioSystem::Update(start + 602);
    AudioSystem::Update(start + 602 + AudioSystem::kQuietSecondsBeforeSleep / 2);
    EXPECT_FALSE(AudioSystem::IsAsleep());
    AudioSystem::Update(start + 602 + AudioSystem::kQuietSecondsBeforeSleep);
    EXPECT_TRUE(AudioSystem::IsAsleep());
}

TEST_F(AudioSystemTest, MusicKeepsTheDeviceAwakeAndClosingASleepingDeviceReturns) {
    auto music = AudioClip::FromWav("music", ToneWav(0.5));
    const int loop = AudioSystem::PlayLoop(*music, 0.5f);
    ASSERT_GE(loop, 0);
    AudioSystem::Update(0);
    // A minute passes on the engine's clock, but the loop is still playing, so none of it counts
    // as quiet.
    AudioSystem::Update(60);
    EXPECT_FALSE(AudioSystem::IsAsleep());
    AudioSystem::Stop(loop);
    // The quiet starts at 60 here and must have lasted long enough by 61, so this test relies on
    // kQuietSecondsBeforeSleep being at most 1.
    AudioSystem::Update(60);
    AudioSystem::Update(61);
    ASSERT_TRUE(AudioSystem::IsAsleep());
    // SDL's audio thread waits on the lock the sleep holds: closing lets it go first.
    AudioSystem::Shutdown();
    EXPECT_FALSE(AudioSystem::IsAsleep());
    ASSERT_TRUE(AudioSystem::Init());
    EXPECT_GE(AudioSystem::PlayOneShot(*music, 1.0f), 0);
}

TEST_F(AudioSystemTest, ListenerVolumeScalesEveryChannelNowAndLater) {
    // Two seconds long, so the one-shots still hold their channels while the volumes are checked.
    auto clip = AudioClip::FromWav("long", ToneWav(2.0));
    const int music = AudioSystem::PlayLoop(*clip, 0.5f);
    const int effect = AudioSystem::PlayOneShot(*clip, 0.25f);
    ASSERT_GE(music, 0);
    ASSERT_GE(effect, 0);
    ASSERT_NE(music, effect);
    // The mixer's level is channel volume times listener volume times 128: 0.5 gives 64 and 0.25
    // gives 32.
    EXPECT_EQ(MixerVolume(music), 64);
    EXPECT_EQ(MixerVolume(effect), 32);

    AudioSystem::SetListenerVolume(0.0f);
    EXPECT_EQ(MixerVolume(music), 0);
    EXPECT_EQ(MixerVolume(effect), 0);
    const int late = AudioSystem::PlayOneShot(*clip, 1.0f);
    ASSERT_GE(late, 0);
    EXPECT_EQ(MixerVolume(late), 0);
    // An idle channel takes the listener volume too, for whatever starts on it next.
    for (int ch = 0; ch < AudioSystem::kChannelCount; ++ch) EXPECT_EQ(MixerVolume(ch), 0) << ch;

    AudioSystem::SetListenerVolume(1.0f);
    EXPECT_EQ(MixerVolume(music), 64);
    EXPECT_EQ(MixerVolume(effect), 32);
    // Started while the listener was muted, this channel kept its own volume of 1.0, so raising
    // the listener brings it to the full 128.
    EXPECT_EQ(MixerVolume(late), 128);

    AudioSystem::SetListenerVolume(0.5f);
    EXPECT_EQ(MixerVolume(music), 32);
    EXPECT_EQ(MixerVolume(late), 64);
    AudioSystem::SetVolume(music, 1.0f);
    EXPECT_EQ(MixerVolume(music), 64);
    // Volume reports the channel's own setting, without the listener's 0.5, although the mixer is
    // at 64.
    EXPECT_FLOAT_EQ(AudioSystem::Volume(music), 1.0f);

    // Pairs of the value asked for and the value kept. NaN needs its own case because comparisons
    // with it are false, so a plain clamp would let it through.
    const std::pair<float, float> clamps[] = {{2.0f, 1.0f}, {-1.0f, 0.0f}, {NAN, 0.0f}, {0.3f, 0.3f}};
    for (auto [asked, kept] : clamps) {
        AudioSystem::SetListenerVolume(asked);
        EXPECT_FLOAT_EQ(AudioSystem::ListenerVolume(), kept) << asked;
    }
}

TEST_F(AudioSystemTest, EffectsTakeOverTheOldestEffectButNeverTheMusic) {
    auto music = AudioClip::FromWav("music", ToneWav(1.0));
    auto effect = AudioClip::FromWav("effect", ToneWav(2.0));
    const int musicChannel = AudioSystem::PlayLoop(*music, 0.3f);
    ASSERT_GE(musicChannel, 0);
    std::vector<int> channels;
    // Three more plays than there are channels, so the takeover happens several times and each
    // time could hit the music.
    for (int i = 0; i < AudioSystem::kChannelCount + 3; ++i) {
        const int ch = AudioSystem::PlayOneShot(*effect, 1.0f);
        ASSERT_GE(ch, 0) << "play " << i;
        EXPECT_NE(ch, musicChannel);
        channels.push_back(ch);
    }
    // The first play after every channel was taken reuses the first effect's channel.
    EXPECT_EQ(channels[AudioSystem::kChannelCount - 1], channels[0]);
    EXPECT_TRUE(AudioSystem::IsPlaying(musicChannel));
    EXPECT_EQ(Mix_GetChunk(musicChannel), music->Chunk());
    // 0.3 * 128 is 38.4, cut to 38.
    EXPECT_EQ(MixerVolume(musicChannel), 38);  // 0.3 of 128, not the effects' level

    AudioSystem::Stop(musicChannel);
    EXPECT_FALSE(AudioSystem::IsPlaying(musicChannel));
}

TEST_F(AudioSystemTest, ClipsMadeBeforeTheMixerOpensAndAfterItReopensStillPlay) {
    // Undoes the fixture's Init, so the clip is made with no mixer to convert it for.
    AudioSystem::Shutdown();
    auto early = AudioClip::FromWav("early", ToneWav(0.5));
    EXPECT_EQ(early->Chunk(), nullptr);
    EXPECT_FALSE(early->Prepare());

    ASSERT_TRUE(AudioSystem::Init());
    int channel = AudioSystem::PlayOneShot(*early, 1.0f);
    ASSERT_GE(channel, 0);
    EXPECT_EQ(Mix_GetChunk(channel), early->Chunk());

    // Reopening converts again; the chunk of the closed mixer, made for its device
    // format, is gone with it.
    AudioSystem::Shutdown();
    // A chunk pointer kept past this point would refer to audio in the closed mixer's format.
    EXPECT_EQ(early->Chunk(), nullptr);
    ASSERT_TRUE(AudioSystem::Init());
    channel = AudioSystem::PlayOneShot(*early, 1.0f);
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(AudioSystem::IsPlaying(channel));
    EXPECT_EQ(Mix_GetChunk(channel), early->Chunk());
}

TEST_F(AudioSystemTest, MalformedClipsAreSilentAndHarmless) {
    std::vector<uint8_t> noData;
    PutTag(noData, "RIFF");
    Put32(noData, 4);
    PutTag(noData, "WAVE");
    std::vector<uint8_t> zeroRate = ToneWav(0.1);
    // Bytes 24 to 31 are the sample rate and the bytes per second: 12 bytes of RIFF header, 8 of
    // chunk header, then 2 each for format and channel count come before them.
    for (int i = 24; i < 32; ++i) zeroRate[i] = 0;
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}},
        {"no chunks", noData},
        {"zero rate", zeroRate},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        auto clip = AudioClip::FromWav(name, bytes);
        EXPECT_FALSE(clip->IsValid());
        EXPECT_EQ(clip->Length(), 0.0f);
        EXPECT_EQ(AudioSystem::PlayOneShot(*clip, 1.0f), -1);
        EXPECT_EQ(AudioSystem::PlayLoop(*clip, 1.0f), -1);
    }

    // A file cut short keeps what arrived: its length is that of the bytes present.
    auto cut = AudioClip::FromWav("cut", ToneWav(0.1, 1000000));
    // The header promises 1000000 bytes, over 22 seconds, but 2205 frames or 4410 bytes follow it,
    // which is 0.1 s.
    EXPECT_TRUE(cut->IsValid());
    EXPECT_NEAR(cut->Length(), 0.1f, 1e-3f);
}

class SilentAudioTest : public ::testing::Test {
protected:
    void SetUp() override { AudioSystem::Shutdown(); }
    // Volumes are remembered without a mixer too, so they are put back for the tests that follow.
    void TearDown() override {
        AudioSystem::SetListenerVolume(1.0f);
        for (int ch = 0; ch < AudioSystem::kChannelCount; ++ch) AudioSystem::SetVolume(ch, 1.0f);
    }
};

TEST_F(SilentAudioTest, WithoutAMixerEveryCallIsANoOp) {
    ASSERT_FALSE(AudioSystem::IsAvailable());
    auto clip = AudioClip::FromWav("beep", ToneWav(0.25));
    EXPECT_TRUE(clip->IsValid());
    EXPECT_NEAR(clip->Length(), 0.25f, 1e-3f);
    EXPECT_EQ(clip->Chunk(), nullptr);

    EXPECT_EQ(AudioSystem::PlayOneShot(*clip, 1.0f), -1);
    EXPECT_EQ(AudioSystem::PlayLoop(*clip, 1.0f), -1);
    // One below the range, the first and last valid channels, and two beyond the end.
    for (int channel : {-1, 0, 15, 16, 1000}) {
        AudioSystem::Stop(channel);
        AudioSystem::SetVolume(channel, 0.5f);
        EXPECT_FALSE(AudioSystem::IsPlaying(channel));
    }
    AudioSystem::StopAll();
    // A valid channel remembers its volume with no mixer open, while one out of range ignores the
    // call and reads as 0.
    EXPECT_FLOAT_EQ(AudioSystem::Volume(15), 0.5f);
    EXPECT_FLOAT_EQ(AudioSystem::Volume(16), 0.0f);

    // The settings still hold the listener volume, so it applies once sound exists.
    AudioSystem::SetListenerVolume(0.0f);
    EXPECT_FLOAT_EQ(AudioSystem::ListenerVolume(), 0.0f);
}

TEST_F(SilentAudioTest, InitWithoutASoundDeviceFailsAndTheGameGoesOn) {
    // With SDL audio already running, the made-up driver name would not be consulted and Init
    // could succeed.
    if (SDL_WasInit(SDL_INIT_AUDIO)) GTEST_SKIP() << "SDL audio is already up in this process";
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied, because the pointer from getenv may no longer be valid once setenv changes the
    // variable.
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const bool opened = AudioSystem::Init();
    if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");

    EXPECT_FALSE(opened);
    EXPECT_FALSE(AudioSystem::IsAvailable());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "a failed Init must not leave SDL audio half up";
    auto clip = AudioClip::FromWav("beep", ToneWav(0.1));
    EXPECT_EQ(AudioSystem::PlayOneShot(*clip, 1.0f), -1);
    // Shutdown must also be harmless after an Init that failed.
    AudioSystem::Shutdown();
}

TEST(AudioClipsTest, ClipsAreFoundByTheNameTheyWereRegisteredUnder) {
    auto clip = AudioClip::FromWav("test-registry-beep", ToneWav(0.1));
    AudioClips::Register("test-registry-beep", clip);
    EXPECT_EQ(AudioClips::Get("test-registry-beep"), clip);
    EXPECT_TRUE(AudioClips::Has("test-registry-beep"));

    auto other = AudioClip::FromWav("test-registry-beep", ToneWav(0.2));
    // Registering a name again replaces its clip, and registering nullptr, as below, removes it.
    AudioClips::Register("test-registry-beep", other);
    EXPECT_EQ(AudioClips::Get("test-registry-beep"), other);

    AudioClips::Register("test-registry-beep", nullptr);
    EXPECT_FALSE(AudioClips::Has("test-registry-beep"));
    EXPECT_EQ(AudioClips::Get("test-registry-beep"), nullptr);
    EXPECT_EQ(AudioClips::Get("test-registry-never"), nullptr);
}

// Which machines are asked for a sound device at all: one without a card or a sound
// server would answer with ALSA's error lines on the terminal.
TEST(AudioSystemProbe, AsksForADeviceOnlyWhereOneCanAnswer) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("cogniflux_audio_probe_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "runtime" / "pulse");
    auto write = [&](const char* name, const char* text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    };
    const std::string none = write("none", "--- no soundcards ---\n");
    const std::string card = write("card", " 0 [PCH            ]: HDA-Intel - HDA Intel PCH\n");
    const std::string missing = (dir / "missing").string();

    // The set flag tells an unset variable from an empty one, so that each can be restored exactly
    // as it was.
    struct Saved {
        const char* name;
        std::string value;
        bool set;
    };
    std::vector<Saved> saved;
    // These variables are cleared so that the sound setup of the machine running the test cannot
    // decide the answers.
    for (const char* name : {"SDL_AUDIODRIVER", "PULSE_SERVER", "XDG_RUNTIME_DIR"}) {
        const char* v = std::getenv(name);
        saved.push_back({name, v ? v : "", v != nullptr});
        ::unsetenv(name);
    }
    EXPECT_FALSE(AudioSystem::SoundOutputLikely(none.c_str()));
    EXPECT_FALSE(AudioSystem::SoundOutputLikely(missing.c_str()));
    EXPECT_TRUE(AudioSystem::SoundOutputLikely(card.c_str()));
    ::setenv("XDG_RUNTIME_DIR", (dir / "runtime").c_str(), 1);
    EXPECT_FALSE(AudioSystem::SoundOutputLikely(none.c_str())) << "a runtime folder without a server socket";
    // An ordinary empty file is enough: the probe is expected to look for the path, not to connect
    // to a server.
    write("runtime/pulse/native", "");
    EXPECT_TRUE(AudioSystem::SoundOutputLikely(none.c_str())) << "a PulseAudio socket";
    ::unsetenv("XDG_RUNTIME_DIR");
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_TRUE(AudioSystem::SoundOutputLikely(none.c_str())) << "a driver chosen on purpose is always tried";

    for (const Saved& s : saved) {
        if (s.set) ::setenv(s.name, s.value.c_str(), 1);
        else ::unsetenv(s.name);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
