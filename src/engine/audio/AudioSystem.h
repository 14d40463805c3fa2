#pragma once
// The game's one mixer (SDL2_mixer): 44100 Hz stereo, 16 channels. A machine without a
// sound device must still run the game, so when the mixer cannot open, Init logs one line
// and every call here becomes a no-op that returns "no channel" (-1).
//
// Volumes: each channel remembers the volume it was started with (0..1); what the mixer
// gets is that volume times the listener volume, the global level the sound settings
// drive. Changing the listener volume re-applies the product to every channel, playing
// or not, and to every sound started later. Main thread only.
//
// Sleep: SDL feeds an open device every buffer (43 times a second) even while it is
// paused and only silence comes out. So once nothing has played for a moment, the device
// is paused and its lock kept, which parks SDL's audio thread until the next sound: that
// sound is started with the lock still held and the lock let go, so its first buffer is
// mixed at once, never late and never cut.
#include <functional>

namespace engine {

class AudioClip;

class AudioSystem {
public:
    static constexpr int kChannelCount = 16;
    static constexpr int kSampleRate = 44100;

    // Opens the mixer (initialising SDL's audio subsystem when nobody has). True when
    // sound works; calling it again while open changes nothing.
    static bool Init();
    // Stops every channel, frees the mixer's copies of all clips and closes the mixer.
    static void Shutdown();
    static bool IsAvailable();

    // Seconds of silence after which the device sleeps.
    static constexpr double kQuietSecondsBeforeSleep = 0.5;
    // Once a frame, with the frame's unscaled time: puts the device to sleep once nothing
    // has played for kQuietSecondsBeforeSleep, asking the loop to wake for it meanwhile.
    static void Update(double now);
    // Whether the device sleeps now (SDL's audio thread parked).
    static bool IsAsleep();

    // Whether opening the default audio device can work: a chosen SDL driver
    // (SDL_AUDIODRIVER), a sound server (PULSE_SERVER, or a PulseAudio or PipeWire socket
    // under XDG_RUNTIME_DIR) or a sound card listed in cardsFile. Init asks first, because
    // SDL would otherwise try ALSA, which prints its failure lines to the terminal.
    static bool SoundOutputLikely(const char* cardsFile = "/proc/asound/cards");

    // Plays the clip once on a free channel. When all sixteen are busy, the oldest
    // one-shot gives way; a loop (the music) never does. Returns the channel or -1.
    static int PlayOneShot(const AudioClip& clip, float volume = 1.0f);
    // Plays the clip over and over until Stop. Returns the channel or -1.
    static int PlayLoop(const AudioClip& clip, float volume = 1.0f);
    static void Stop(int channel);
    static void StopAll();
    static bool IsPlaying(int channel);

    // The channel's own volume, 0..1, before the listener volume is applied.
    static void SetVolume(int channel, float volume);
    static float Volume(int channel);

    // Global volume, 0..1; kept even while there is no device.
    static void SetListenerVolume(float volume);
    static float ListenerVolume();

    // Called on the main thread (through the main-thread queue) after a channel stops,
    // whether it ran out or was stopped. The mixer reports this on its audio thread,
    // where no game code may run. By the time it runs the channel may carry a new sound.
    static void SetChannelFinishedHandler(std::function<void(int channel)> handler);
};

}  // namespace engine
