#pragma once
// The game's sounds, made at start-up instead of shipped as files.
//
// Every sound is mono, 16-bit signed, 44100 Hz (the mixer spreads mono over both
// speakers). Feedback sounds open with an attack ramp from silence and close with a
// release ramp to silence, so none of them clicks. Each is normalised to a fixed peak:
//
//   name        length     peak      what it is
//   touch       40 ms      -10 dBFS  soft tick of a touch
//   correct     250 ms     -6 dBFS   rising two-note chime (G5, C6)
//   wrong       250 ms     -8 dBFS   low muted buzz
//   timeout     600 ms     -7 dBFS   falling three-note phrase (A4, F4, D4)
//   fanfare     1.2 s      -5 dBFS   four-note result fanfare (C5 E5 G5 C6)
//   click       12 ms      -16 dBFS  count-up click (played at volume 0.2 on top)
//   show        90 ms      -8 dBFS   bright rising blip when a mark appears
//   extralife   700 ms     -6 dBFS   warm rising arpeggio
//   loselife    500 ms     -8 dBFS   descending soft tone
//   music       12 s       -18 dBFS  calm loop: pads and a pentatonic marimba melody
//
// The music is rendered around a circle (a tail that runs past the end continues at the
// start), so its last sample joins its first one like any two neighbours: it loops
// without a seam. Its peak sits at -18 dBFS, under every feedback sound even at the
// volume the games play it (the wrong buzz goes out at half), so it never masks one.
//
// The whole bank takes 16-30 ms to make (bench/bench_sounds), the music loop most of
// it, so the game makes it on a worker at start-up (SoundClips).

#include <string_view>
#include <vector>

#include "content/sound/Pcm.h"
#include "content/sound/SoundBank.h"
#include "content/sound/Wav.h"

namespace content {

constexpr int kSoundSampleRate = 44100;

Pcm MakeTouchSound();
Pcm MakeCorrectSound();
Pcm MakeWrongSound();
Pcm MakeTimeoutSound();
Pcm MakeFanfareSound();
Pcm MakeClickSound();
Pcm MakeShowSound();
Pcm MakeExtraLifeSound();
Pcm MakeLoseLifeSound();
Pcm MakeMusicLoop();

// The names of the table, in its order.
std::vector<std::string_view> SoundBankNames();
// All of the above, by the names in the table.
SoundBank MakeSoundBank();

}  // namespace content
