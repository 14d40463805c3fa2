#pragma once
// RIFF WAVE encoding of PCM, so that the mixer can load synthesized sounds from memory.
#include <cstdint>
#include <vector>

#include "content/sound/Pcm.h"

namespace content {

// A canonical 44-byte header (format 1, 16 bits) followed by the little-endian samples.
std::vector<uint8_t> ToWav(const Pcm& pcm);

}  // namespace content
