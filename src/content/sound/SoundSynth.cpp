#include "content/sound/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <span>

// Sections: oscillator table, tone renderer, the feedback sounds, the music loop, the bank.

namespace content {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = kSoundSampleRate;

// ---- Oscillator table ---------------------------------------------------------------
// A sine table with linear interpolation costs a few nanoseconds a sample where std::sin
// costs tens; the music loop alone is millions of oscillator steps, and the whole bank
// is made at start-up. 4096 points keep the interpolation error near -130 dB. Each entry
// holds its value and the slope to the next, so a lookup touches one pair.
constexpr int kTableBits = 12;
constexpr int kTableSize = 1 << kTableBits;
constexpr int kFracBits = 32 - kTableBits;
constexpr float kFracScale = 1.0f / static_cast<float>(1u << kFracBits);

struct SinePoint {
    float value;
    float slope;
};

const SinePoint* SineTable() {
    static const std::array<SinePoint, kTableSize> table = [] {
        std::array<SinePoint, kTableSize> t{};
        for (int i = 0; i < kTableSize; ++i) {
            const double a = std::sin(2.0 * kPi * i / kTableSize);
            const double b = std::sin(2.0 * kPi * (i + 1) / kTableSize);
            t[i] = {static_cast<float>(a), static_cast<float>(b - a)};
        }
        return t;
    }();
    return table.data();
}

inline float SineAt(const SinePoint* table, uint32_t phase) {
    const SinePoint& p = table[phase >> kFracBits];
    return p.value + p.slope * (static_cast<float>(phase & ((1u << kFracBits) - 1)) * kFracScale);
}

double MidiToHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// ---- Tone renderer ------------------------------------------------------------------
struct Partial {
    double ratio;              // frequency as a multiple of the tone's
    double amp;
    double decayScale = 1.0;   // > 1: this partial fades that much faster (soft, woody tops)
};

constexpr Partial kSine[] = {{1.0, 1.0}};

struct Tone {
    double freq = 440.0;
    double start = 0.0;        // seconds
    double length = 0.1;       // seconds, attack to the end of the release
    double attack = 0.005;
    double release = 0.02;
    double decay = 0.0;        // time constant of an exponential fade; 0 sustains
    double gain = 1.0;
    double glide = 1.0;        // frequency at the end over frequency at the start
    std::span<const Partial> partials = kSine;
};

double Smooth(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3.0 - 2.0 * x);
}

long Frames(double seconds) { return std::lround(seconds * kRate); }

// One partial over a contiguous stretch of the output; the state carries on across the
// wrap of a loop. One loop per case keeps the inner loops free of branches: the music
// alone is millions of these steps.
struct Voice {
    uint32_t phase = 0;
    double inc = 0.0;      // phase step, 2^32 per cycle
    double incMul = 1.0;   // per-sample pitch change of a glide
    float env = 1.0f;
    float decayMul = 1.0f;
};

void AddVoice(float* out, const float* shape, long n, const SinePoint* table, Voice& v) {
    uint32_t phase = v.phase;
    if (v.incMul != 1.0) {
        double inc = v.inc;
        float env = v.env;
        for (long i = 0; i < n; ++i) {
            out[i] += env * shape[i] * SineAt(table, phase);
            phase += static_cast<uint32_t>(inc);
            inc *= v.incMul;
            env *= v.decayMul;
        }
        v.inc = inc;
        v.env = env;
        v.phase = phase;
        return;
    }
    const uint32_t step = static_cast<uint32_t>(v.inc);
    if (v.decayMul == 1.0f) {
        const float env = v.env;
        for (long i = 0; i < n; ++i) {
            out[i] += env * shape[i] * SineAt(table, phase);
            phase += step;
        }
    } else {
        float env = v.env;
        for (long i = 0; i < n; ++i) {
            out[i] += env * shape[i] * SineAt(table, phase);
            phase += step;
            env *= v.decayMul;
        }
        v.env = env;
    }
    v.phase = phase;
}

// Adds the tone into buf. With wrap the buffer is a circle: what runs past the end
// continues at the start, which is what makes a loop seamless.
void Render(std::vector<float>& buf, const Tone& tone, bool wrap) {
    const SinePoint* table = SineTable();
    const long size = static_cast<long>(buf.size());
    long frames = Frames(tone.length);
    const long attackFrames = std::max(1L, Frames(tone.attack));
    const long releaseFrames = std::max(1L, Frames(tone.release));
    long first = Frames(tone.start);
    if (size == 0 || frames <= 0) return;
    if (wrap) {
        first %= size;
        frames = std::min(frames, size);  // a tone longer than the loop would overlap itself
    } else {
        if (first >= size) return;
        frames = std::min(frames, size - first);
    }

    // Attack and release ramps shared by every partial of the tone.
    std::vector<float> shape(static_cast<std::size_t>(frames), 1.0f);
    for (long i = 0; i < std::min(attackFrames, frames); ++i) {
        shape[i] = static_cast<float>(Smooth(static_cast<double>(i) / attackFrames));
    }
    const long fullFrames = Frames(tone.length);
    for (long left = 0; left < releaseFrames; ++left) {
        const long i = fullFrames - 1 - left;
        if (i < 0) break;
        if (i < frames) shape[i] *= static_cast<float>(Smooth(static_cast<double>(left) / releaseFrames));
    }

    for (const Partial& p : tone.partials) {
        const double top = tone.freq * p.ratio * std::max(1.0, tone.glide);
        if (top >= kRate * 0.45) continue;  // would fold back as an alias
        Voice v;
        v.inc = tone.freq * p.ratio / kRate * 4294967296.0;
        v.incMul = tone.glide == 1.0 ? 1.0 : std::pow(tone.glide, 1.0 / fullFrames);
        v.env = static_cast<float>(p.amp * tone.gain);
        v.decayMul = tone.decay > 0.0 ? static_cast<float>(std::exp(-p.decayScale / (tone.decay * kRate))) : 1.0f;
        // A fading partial stops once it is 80 dB under its start: the rest rounds to nothing.
        long audible = frames;
        if (v.decayMul < 1.0f) {
            audible = std::min(frames, static_cast<long>(std::ceil(std::log(1e-4) / std::log(v.decayMul))));
        }
        const long head = std::min(audible, size - first);
        AddVoice(buf.data() + first, shape.data(), head, table, v);
        if (head < audible) AddVoice(buf.data(), shape.data() + head, audible - head, table, v);
    }
}

// Scales the mix to the given peak and rounds it to 16 bits. Normalising every sound
// fixes the levels by design and rules out clipping.
Pcm Finish(const std::vector<float>& buf, double peakDb) {
    float peak = 0.0f;
    for (float s : buf) peak = std::max(peak, std::fabs(s));
    const float scale = peak > 0.0f
        ? static_cast<float>(std::pow(10.0, peakDb / 20.0) * 32767.0 / peak) : 0.0f;
    Pcm pcm;
    pcm.sampleRate = kSoundSampleRate;
    pcm.channels = 1;
    pcm.samples.resize(buf.size());
    for (std::size_t i = 0; i < buf.size(); ++i) {
        pcm.samples[i] = static_cast<int16_t>(std::lrintf(buf[i] * scale));
    }
    return pcm;
}

Pcm Make(double seconds, std::initializer_list<Tone> tones, double peakDb) {
    std::vector<float> buf(static_cast<std::size_t>(Frames(seconds)), 0.0f);
    for (const Tone& t : tones) Render(buf, t, false);
    return Finish(buf, peakDb);
}

// Soft bell: a sine with a little octave and twelfth that fade first.
constexpr Partial kBell[] = {{1.0, 1.0}, {2.0, 0.22, 1.6}, {3.0, 0.06, 2.5}};
// Marimba-like: the bar's fourth-harmonic overtone dies out quickly.
constexpr Partial kMarimba[] = {{1.0, 1.0}, {4.0, 0.18, 4.0}, {2.0, 0.08, 2.0}};
// Warm, rounded brass for the fanfare.
constexpr Partial kWarm[] = {{1.0, 1.0}, {2.0, 0.3, 1.3}, {3.0, 0.14, 1.8}, {4.0, 0.05, 2.5}};
// A low tone with its harmonics falling as 1/k^2 and dying fast: a buzz with the edge off.
constexpr Partial kMutedBuzz[] = {
    {1.0, 1.0}, {2.0, 0.3, 2.0}, {3.0, 0.14, 3.0}, {4.0, 0.07, 4.0}, {5.0, 0.04, 5.0}};
// Pad: two sines a hair apart beat slowly, like a soft chorus.
constexpr Partial kPad[] = {{1.0, 1.0}, {1.003, 0.8}};
constexpr Partial kMelody[] = {{1.0, 1.0}, {4.0, 0.2, 4.0}};
constexpr Partial kTick[] = {{1.0, 1.0}, {2.0, 0.2, 2.0}};
constexpr Partial kBlip[] = {{1.0, 1.0}, {2.0, 0.15, 2.0}};
constexpr Partial kSoftTone[] = {{1.0, 1.0}, {2.0, 0.18, 1.5}, {3.0, 0.05, 2.0}};

}  // namespace

// ---- Feedback sounds ----------------------------------------------------------------

Pcm MakeTouchSound() {
    return Make(0.040, {
        {.freq = 1320.0, .length = 0.040, .attack = 0.002, .release = 0.015, .decay = 0.012,
         .partials = kTick},
    }, -10.0);
}

Pcm MakeCorrectSound() {
    return Make(0.250, {
        {.freq = MidiToHz(79), .start = 0.0, .length = 0.140, .attack = 0.004, .release = 0.040,
         .decay = 0.12, .partials = kBell},
        {.freq = MidiToHz(84), .start = 0.100, .length = 0.150, .attack = 0.004, .release = 0.070,
         .decay = 0.15, .partials = kBell},
    }, -6.0);
}

Pcm MakeWrongSound() {
    // Two voices 8 Hz apart wobble like a buzzer; the slight fall makes it sound deflated.
    return Make(0.250, {
        {.freq = 155.0, .length = 0.250, .attack = 0.012, .release = 0.080, .decay = 0.35,
         .glide = 0.94, .partials = kMutedBuzz},
        {.freq = 147.0, .length = 0.250, .attack = 0.012, .release = 0.080, .decay = 0.35,
         .gain = 0.6, .glide = 0.94, .partials = kMutedBuzz},
    }, -8.0);
}

Pcm MakeTimeoutSound() {
    return Make(0.600, {
        {.freq = MidiToHz(69), .start = 0.00, .length = 0.24, .attack = 0.006, .release = 0.06,
         .decay = 0.20, .partials = kMarimba},
        {.freq = MidiToHz(65), .start = 0.18, .length = 0.24, .attack = 0.006, .release = 0.06,
         .decay = 0.20, .partials = kMarimba},
        {.freq = MidiToHz(62), .start = 0.36, .length = 0.24, .attack = 0.006, .release = 0.10,
         .decay = 0.25, .partials = kMarimba},
    }, -7.0);
}

Pcm MakeFanfareSound() {
    const Tone climb = {.length = 0.22, .attack = 0.010, .release = 0.08, .decay = 0.30,
                        .partials = kWarm};
    auto note = [&](int midi, double start) {
        Tone t = climb;
        t.freq = MidiToHz(midi);
        t.start = start;
        return t;
    };
    auto chord = [](int midi) {
        return Tone{.freq = MidiToHz(midi), .start = 0.39, .length = 0.81, .attack = 0.06,
                    .release = 0.40, .decay = 0.8, .gain = 0.22, .partials = kPad};
    };
    return Make(1.200, {
        note(72, 0.00), note(76, 0.13), note(79, 0.26),
        {.freq = MidiToHz(84), .start = 0.39, .length = 0.81, .attack = 0.010, .release = 0.40,
         .decay = 0.60, .partials = kWarm},
        chord(60), chord(67), chord(76),
    }, -5.0);
}

Pcm MakeClickSound() {
    return Make(0.012, {
        {.freq = 2400.0, .length = 0.012, .attack = 0.001, .release = 0.005, .decay = 0.004},
    }, -16.0);
}

Pcm MakeShowSound() {
    return Make(0.090, {
        {.freq = 1400.0, .length = 0.090, .attack = 0.003, .release = 0.035, .decay = 0.05,
         .glide = 1.5, .partials = kBlip},
    }, -8.0);
}

Pcm MakeExtraLifeSound() {
    const int notes[] = {72, 76, 79, 84, 88};
    std::vector<float> buf(static_cast<std::size_t>(Frames(0.70)), 0.0f);
    for (int i = 0; i < 5; ++i) {
        Render(buf, {.freq = MidiToHz(notes[i]), .start = 0.08 * i, .length = 0.38, .attack = 0.006,
                     .release = 0.12, .decay = 0.25, .gain = 1.0 - 0.08 * i, .partials = kBell},
               false);
    }
    return Finish(buf, -6.0);
}

Pcm MakeLoseLifeSound() {
    return Make(0.500, {
        {.freq = MidiToHz(74), .length = 0.500, .attack = 0.015, .release = 0.18, .decay = 0.6,
         .glide = MidiToHz(67) / MidiToHz(74), .partials = kSoftTone},
    }, -8.0);
}

// ---- Music loop ---------------------------------------------------------------------
// Four bars of 4/4 at 80 beats a minute (12 s): C, Am, F, G under a C-pentatonic marimba
// line. Pads cross-fade into the next chord; the G chord's tail wraps into the C at the
// start, and the melody's last note rings into the first.
Pcm MakeMusicLoop() {
    constexpr double beat = 60.0 / 80.0;
    std::vector<float> buf(static_cast<std::size_t>(Frames(16 * beat)), 0.0f);

    const int chords[4][3] = {{48, 55, 64}, {45, 52, 60}, {41, 57, 60}, {43, 50, 59}};
    for (int c = 0; c < 4; ++c) {
        for (int midi : chords[c]) {
            Render(buf, {.freq = MidiToHz(midi), .start = 4 * beat * c, .length = 4 * beat + 1.2,
                         .attack = 1.0, .release = 1.5, .gain = 0.22, .partials = kPad},
                   true);
        }
    }

    struct Step { double beat; int midi; double gain; };
    const Step melody[] = {
        {0, 76, 1.0}, {1, 79, 0.9}, {2, 81, 0.9}, {3.5, 79, 0.7},
        {4, 76, 1.0}, {5, 74, 0.9}, {6, 72, 0.9},
        {8, 72, 1.0}, {9, 74, 0.9}, {10, 76, 0.9}, {11.5, 81, 0.7},
        {12, 79, 1.0}, {13, 76, 0.9}, {14, 74, 0.9},
    };
    for (const Step& s : melody) {
        Render(buf, {.freq = MidiToHz(s.midi), .start = s.beat * beat, .length = 1.6, .attack = 0.004,
                     .release = 0.3, .decay = 0.45, .gain = 0.5 * s.gain, .partials = kMelody},
               true);
    }
    return Finish(buf, -18.0);
}

// ---- The bank -----------------------------------------------------------------------

namespace {
struct NamedSound {
    std::string_view name;
    Pcm (*make)();
};
constexpr NamedSound kSounds[] = {
    {"touch", MakeTouchSound},         {"correct", MakeCorrectSound}, {"wrong", MakeWrongSound},
    {"timeout", MakeTimeoutSound},     {"fanfare", MakeFanfareSound}, {"click", MakeClickSound},
    {"show", MakeShowSound},           {"extralife", MakeExtraLifeSound}, {"loselife", MakeLoseLifeSound},
    {"music", MakeMusicLoop},
};
}  // namespace

std::vector<std::string_view> SoundBankNames() {
    std::vector<std::string_view> names;
    for (const NamedSound& s : kSounds) names.push_back(s.name);
    return names;
}

SoundBank MakeSoundBank() {
    SoundBank bank;
    for (const NamedSound& s : kSounds) bank.sounds.emplace(std::string(s.name), s.make());
    return bank;
}

}  // namespace content
