// Sounds made on a worker: the clips exist (silent) from the start, and get exactly the
// bytes the direct path makes, on the main thread.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "content/sound/SoundClips.h"
#include "content/sound/SoundSynth.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/MainThread.h"

namespace {

TEST(SoundClipsTest, TheWorkerGivesTheClipsTheDirectBytesThroughTheMainThreadQueue) {
    engine::MainThread::BindToCurrentThread();
    content::StartSoundClips();
    const std::vector<std::string_view> names = content::SoundBankNames();
    ASSERT_EQ(names.size(), 10u);
    for (std::string_view name : names) {
        auto clip = engine::AudioClips::Get(name);
        ASSERT_NE(clip, nullptr) << name;
        // Only the main thread hands the bytes over, and it has not drained yet.
        EXPECT_TRUE(clip->IsPending()) << name;
        EXPECT_EQ(clip->Chunk(), nullptr) << name;
    }
    auto anyPending = [&] {
        for (std::string_view name : names) {
            if (engine::AudioClips::Get(name)->IsPending()) return true;
        }
        return false;
    };
    for (int wait = 0; wait < 2000 && anyPending(); ++wait) {
        engine::MainThread::Drain();
        SDL_Delay(5);
    }
    ASSERT_FALSE(anyPending()) << "the worker's bytes never arrived";
    EXPECT_EQ(content::FinishSoundClips(), 0) << "the queue has delivered them all already";

    const content::SoundBank direct = content::MakeSoundBank();
    for (const auto& [name, pcm] : direct.sounds) {
        SCOPED_TRACE(name);
        auto clip = engine::AudioClips::Get(name);
        EXPECT_TRUE(clip->IsValid());
        EXPECT_TRUE(clip->Wav() == content::ToWav(pcm)) << "other bytes than the direct path's";
    }
}

TEST(SoundClipsTest, FinishingWaitsForTheWorkerAndDeliversAtOnce) {
    content::StartSoundClips();
    EXPECT_EQ(content::FinishSoundClips(), 10);
    for (std::string_view name : content::SoundBankNames()) EXPECT_FALSE(engine::AudioClips::Get(name)->IsPending()) << name;
    engine::MainThread::Drain();  // the worker's own reply finds nothing left to do
    EXPECT_EQ(content::FinishSoundClips(), 0);
    engine::MainThread::Clear();
}

}  // namespace
