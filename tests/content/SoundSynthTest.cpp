/*
 * Checks the synthesised sounds by measuring their raw 16-bit samples: length, level, fades,
 * direction of pitch, the join of the music loop and the WAV bytes made from them. Apart from the
 * WAV test, which brings small hand-made samples, the tests read one shared bank that is built on
 * first use and never changed, so their order does not matter. Helpers reduce a range of samples
 * to one number, which a test holds against a limit or against another part of the sound.
 */
#include "content/sound/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "content/sound/SoundClips.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSystem.h"

namespace content {
namespace {

const SoundBank& Bank() {
    static const SoundBank bank = MakeSoundBank();
    return bank;
}

// An unknown name fails the running test but still returns an empty sound, so the caller carries
// on without a null pointer.
const Pcm& Sound(const char* name) {
    const Pcm* pcm = Bank().Get(name);
    if (!pcm) {
        ADD_FAILURE() << "no sound named " << name;
        static const Pcm empty;
        return empty;
    }
    return *pcm;
}

// Magnitudes are taken as int, so -32768 counts as 32768, which int16_t cannot hold. No samples
// give 0.
int Peak(const Pcm& pcm) {
    int peak = 0;
    for (int16_t s : pcm.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// The range excludes to and is cut off at the last sample.
int PeakOf(const Pcm& pcm, std::size_t from, std::size_t to) {
    int peak = 0;
    for (std::size_t i = from; i < to && i < pcm.samples.size(); ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(pcm.samples[i])));
    }
    return peak;
}

// Zero counts as positive, so 5, 0, -3 is one crossing. A steady tone crosses twice per cycle,
// which makes the count follow its frequency.
int ZeroCrossings(const Pcm& pcm, std::size_t from, std::size_t to) {
    int count = 0;
    for (std::size_t i = from + 1; i < to && i < pcm.samples.size(); ++i) {
        if ((pcm.samples[i - 1] < 0) != (pcm.samples[i] < 0)) ++count;
    }
    return count;
}

// n counts the samples really read, so a range cut short is still averaged correctly and an empty
// one gives 0 instead of a division by zero.
double Rms(const Pcm& pcm, std::size_t from, std::size_t to) {
    double sum = 0.0;
    std::size_t n = 0;
    for (std::size_t i = from; i < to && i < pcm.samples.size(); ++i, ++n) {
        sum += static_cast<double>(pcm.samples[i]) * pcm.samples[i];
    }
    return n ? std::sqrt(sum / n) : 0.0;
}

// Full scale is 0 dB and 16384 is about -6 dB. A silent sound gives minus infinity, which fails
// the lower limits below.
double Dbfs(int peak) { return 20.0 * std::log10(peak / 32767.0); }

// The bank's size is compared with this list, so a sound added to the bank must be added here too.
const char* const kAllNames[] = {"touch", "correct", "wrong",     "timeout",  "fanfare",
                                 "click", "show",    "extralife", "loselife", "music"};

TEST(SoundSynthTest, BankHoldsEverySoundByNameInOneFormat) {
    EXPECT_EQ(Bank().sounds.size(), std::size(kAllNames));
    for (const char* name : kAllNames) {
        SCOPED_TRACE(name);
        const Pcm* pcm = Bank().Get(name);
        ASSERT_NE(pcm, nullptr);
        EXPECT_EQ(pcm->sampleRate, kSoundSampleRate);
        EXPECT_EQ(pcm->channels, 1);
        EXPECT_FALSE(pcm->samples.empty());
    }
    EXPECT_EQ(Bank().Get("applause"), nullptr);
}

// A second bank must match the shared one sample for sample, so any noise in a sound has to come
// out the same on each build.
TEST(SoundSynthTest, SynthesisIsRepeatable) {
    const SoundBank again = MakeSoundBank();
    for (const char* name : kAllNames) {
        SCOPED_TRACE(name);
        ASSERT_NE(again.Get(name), nullptr);
        EXPECT_EQ(again.Get(name)->samples, Sound(name).samples);
    }
}

struct FeedbackCase {
    const char* name;
    double minSeconds;
    double maxSeconds;
};

// The music is left out because it loops and must not fade at its ends; it has its own tests.
const FeedbackCase kFeedback[] = {
    {"touch", 0.030, 0.050},   {"correct", 0.200, 0.300}, {"wrong", 0.200, 0.300},
    {"timeout", 0.500, 0.700}, {"fanfare", 1.000, 1.400}, {"click", 0.005, 0.030},
    {"show", 0.050, 0.150},    {"extralife", 0.400, 0.900}, {"loselife", 0.300, 0.700},
};

TEST(SoundSynthTest, FeedbackSoundsHaveTheirLengthAndLevelAndFadeInAndOut) {
    for (const FeedbackCase& c : kFeedback) {
        SCOPED_TRACE(c.name);
        const Pcm& pcm = Sound(c.name);
        EXPECT_GE(pcm.DurationSeconds(), c.minSeconds);
        EXPECT_LE(pcm.DurationSeconds(), c.maxSeconds);

        const int peak = Peak(pcm);
        EXPECT_LT(peak, 32767) << "clipped";
        EXPECT_GT(Dbfs(peak), -24.0) << "too quiet to hear";

        // A click is a jump at the ends: the first and last samples sit at silence and
        // the first and last quarter millisecond stay well under the peak.
        ASSERT_GT(pcm.samples.size(), 100u);
        EXPECT_LE(std::abs(pcm.samples.front()), 100);
        EXPECT_LE(std::abs(pcm.samples.back()), 100);
        // A quarter of a millisecond in samples: 11 at 44100 Hz. The size check above keeps n -
        // edge from wrapping around.
        const std::size_t edge = kSoundSampleRate / 4000;
        const std::size_t n = pcm.samples.size();
        EXPECT_LT(PeakOf(pcm, 0, edge), peak / 4);
        EXPECT_LT(PeakOf(pcm, n - edge, n), peak / 4);
    }
}

struct PitchCase {
    const char* name;
    bool rises;
};

TEST(SoundSynthTest, PhrasesMoveInTheirDirection) {
    const PitchCase cases[] = {
        {"correct", true}, {"extralife", true}, {"show", true}, {"timeout", false}, {"loselife", false},
    };
    for (const PitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Pcm& pcm = Sound(c.name);
        const std::size_t n = pcm.samples.size();
        // Zero crossings per half stand in for the dominant frequency of that half.
        const int first = ZeroCrossings(pcm, 0, n / 2);
        const int second = ZeroCrossings(pcm, n / 2, n);
        if (c.rises) {
            // The halves must differ by over a tenth, in whole numbers: 200 crossings first need
            // at least 221 after.
            EXPECT_GT(second, first * 11 / 10);
        } else {
            EXPECT_LT(second * 11 / 10, first);
        }
    }
}

TEST(SoundSynthTest, MusicLoopJoinsItsStartWithoutASeam) {
    const Pcm& music = Sound("music");
    EXPECT_GE(music.DurationSeconds(), 8.0);
    EXPECT_LE(music.DurationSeconds(), 16.0);
    const auto& s = music.samples;
    const std::size_t n = s.size();
    ASSERT_GT(n, 4u);

    // The steepest step and sharpest bend inside the loop become the limits for the join. A bend
    // is the second difference: 10, 20, 30 gives 0, while 10, 20, 10 gives -20.
    int maxStep = 0;
    int maxBend = 0;
    for (std::size_t i = 2; i < n; ++i) {
        maxStep = std::max(maxStep, std::abs(s[i] - s[i - 1]));
        maxBend = std::max(maxBend, std::abs(s[i] - 2 * s[i - 1] + s[i - 2]));
    }
    // Played in a loop, s[n-1] is followed by s[0]: that step and its curvature must look
    // like any other pair of neighbours.
    EXPECT_LE(std::abs(s[0] - s[n - 1]), maxStep);
    // Two triples of neighbours span the join, one centred on the last sample and one on the
    // first.
    EXPECT_LE(std::abs(s[0] - 2 * s[n - 1] + s[n - 2]), maxBend);
    EXPECT_LE(std::abs(s[1] - 2 * s[0] + s[n - 1]), maxBend);

    // Nor may the loop fade to silence around the join, which would be heard as a gap.
    const std::size_t window = kSoundSampleRate / 20;
    const double overall = Rms(music, 0, n);
    EXPECT_GT(Rms(music, n - window, n), overall * 0.2);
    EXPECT_GT(Rms(music, 0, window), overall * 0.2);
}

TEST(SoundSynthTest, MusicStaysUnderTheFeedbackSounds) {
    const int music = Peak(Sound("music"));
    EXPECT_LT(music, 32767);
    // Together with the next limit this keeps the peak between about 2068 and 4369.
    EXPECT_LE(Dbfs(music), -17.5);
    EXPECT_GE(Dbfs(music), -24.0) << "so quiet it is not there";
    // The volume each is played at in the games: the wrong buzz goes out at half.
    const std::pair<const char*, double> feedback[] = {
        {"correct", 1.0}, {"wrong", 0.5}, {"timeout", 1.0}, {"fanfare", 1.0}, {"touch", 1.0}, {"show", 1.0},
    };
    for (const auto& [name, volume] : feedback) {
        SCOPED_TRACE(name);
        // A wrong buzz peaking at 10000 counts as 5000 here.
        EXPECT_LT(music, Peak(Sound(name)) * volume);
    }
}

TEST(SoundSynthTest, ClipsRegisterUnderTheirNamesWithTheirLength) {
    // Works with or without a mixer: without one the clips are held silent.
    EXPECT_EQ(RegisterSoundClips(), static_cast<int>(std::size(kAllNames)));
    for (const char* name : kAllNames) {
        SCOPED_TRACE(name);
        auto clip = engine::AudioClips::Get(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), name);
        EXPECT_TRUE(clip->IsValid());
        EXPECT_NEAR(clip->Length(), Sound(name).DurationSeconds(), 1e-4);
        // Preparing must succeed exactly when audio is available, so the test holds on machines
        // without sound.
        EXPECT_EQ(clip->Prepare(), engine::AudioSystem::IsAvailable());
    }
}

// Little-endian. The top byte is widened before its shift, since 0x80 or more moved up 24 bits
// would not fit an int.
uint32_t ReadU32(const std::vector<uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t ReadU16(const std::vector<uint8_t>& b, std::size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }
std::string Tag(const std::vector<uint8_t>& b, std::size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); }

TEST(SoundSynthTest, WavHeaderDescribesTheSamples) {
    struct Case {
        Pcm pcm;
        uint32_t frames;
    };
    const Case cases[] = {
        {{44100, 1, {0, 1, -2, 32767, -32768}}, 5},
        {{22050, 2, {100, -100, 7, -7}}, 2},
        {{48000, 2, {1, 2, 3}}, 1},  // a torn last frame is dropped, not half-written
        {{44100, 1, {}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pcm.sampleRate << " Hz, " << c.pcm.channels << " ch");
        const auto wav = ToWav(c.pcm);
        // Bytes per frame: three stereo samples make one whole frame of 4 bytes, so a 48-byte
        // file.
        const uint32_t block = 2 * c.pcm.channels;
        const uint32_t dataBytes = c.frames * block;
        ASSERT_EQ(wav.size(), 44u + dataBytes);
        EXPECT_EQ(Tag(wav, 0), "RIFF");
        // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes.
        EXPECT_EQ(ReadU32(wav, 4), 36u + dataBytes);
        EXPECT_EQ(Tag(wav, 8), "WAVE");
        EXPECT_EQ(Tag(wav, 12), "fmt ");
        EXPECT_EQ(ReadU32(wav, 16), 16u);
        EXPECT_EQ(ReadU16(wav, 20), 1u);  // integer PCM
        EXPECT_EQ(ReadU16(wav, 22), c.pcm.channels);
        EXPECT_EQ(ReadU32(wav, 24), static_cast<uint32_t>(c.pcm.sampleRate));
        EXPECT_EQ(ReadU32(wav, 28), c.pcm.sampleRate * block);
        EXPECT_EQ(ReadU16(wav, 32), block);
        EXPECT_EQ(ReadU16(wav, 34), 16u);
        EXPECT_EQ(Tag(wav, 36), "data");
        EXPECT_EQ(ReadU32(wav, 40), dataBytes);
        for (uint32_t i = 0; i < c.frames * c.pcm.channels; ++i) {
            // The cast restores the sign: -2 is stored as FE FF, read as 65534 and turned back
            // into -2.
            EXPECT_EQ(static_cast<int16_t>(ReadU16(wav, 44 + 2 * i)), c.pcm.samples[i]) << "sample " << i;
        }
    }
}

}  // namespace
}  // namespace content
