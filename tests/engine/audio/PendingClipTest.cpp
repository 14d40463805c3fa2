// A clip whose bytes are still being made: music asked for then starts when they come,
// a one-shot asked for then is dropped, not played late.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "support/World.h"

namespace engine {
namespace {

// One second of a quiet mono 16-bit tone at the mixer's rate.
std::vector<uint8_t> Tone() {
    // A 16-bit mono sample takes two bytes, so the data size is twice the frame count. The 44
    // reserved below are the header bytes that go before the samples.
    const uint32_t frames = AudioSystem::kSampleRate, bytes = frames * 2;
    std::vector<uint8_t> b;
    b.reserve(44 + bytes);
    // Writes the low byte first, as WAV wants: put(0x0102, 2) appends 02, then 01.
    auto put = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size leaves out the tag and the size field themselves: 44 header bytes less 8 is
    // 36, plus the samples.
    put(36 + bytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(frames, 4);
    put(frames * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(bytes, 4);
    // Going through int16_t keeps the sign bits of negative samples: -1 becomes 0xFFFF and is
    // written as FF FF.
    for (uint32_t i = 0; i < frames; ++i) put(static_cast<uint16_t>(static_cast<int16_t>(2000 * std::sin(i * 0.05))), 2);
    return b;
}

int ChannelsPlaying() {
    int n = 0;
    for (int ch = 0; ch < AudioSystem::kChannelCount; ++ch) n += AudioSystem::IsPlaying(ch);
    return n;
}

class PendingClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its driver during the init call, so the variable must be set before it. The
        // dummy driver needs no sound device.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_TRUE(AudioSystem::Init());
    }
    void TearDown() override {
        AudioSystem::Shutdown();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        MainThread::Clear();
    }
};

TEST_F(PendingClipTest, MusicAskedForEarlyStartsWhenItsBytesComeAndAnEarlyOneShotIsDropped) {
    testsupport::World world;
    world.NewScene();
    auto music = AudioClip::Pending("music");
    auto touch = AudioClip::Pending("touch");
    EXPECT_FALSE(music->IsValid());
    auto* source = GameObject::Create("Music")->AddComponent<AudioSource>();
    source->clip = music;
    source->loop = true;
    world.Step(1);
    source->Play();
    source->PlayOneShot(touch);
    world.Step(3);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(ChannelsPlaying(), 0);

    // Both clips get their bytes before the next step, so a one-shot that had been kept would
    // start beside the music and make the channel count 2.
    touch->SetWav(Tone());
    music->SetWav(Tone());
    EXPECT_TRUE(music->IsValid());
    EXPECT_NEAR(music->Length(), 1.0f, 1e-3f);
    world.Step(1);
    EXPECT_TRUE(source->isPlaying()) << "the music waited for its clip";
    EXPECT_EQ(ChannelsPlaying(), 1) << "the early one-shot came late after all";

    // Stopped while waiting: it stays stopped when the bytes come.
    auto later = AudioClip::Pending("music2");
    // The first clip loops and would not end by itself, so the last check covers both that sound
    // and the request still waiting.
    source->clip = later;
    source->Play();
    source->Stop();
    later->SetWav(Tone());
    world.Step(2);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace engine
