#pragma once
// Clips by name, so that scenes can find the synthesized sounds ("correct", "music", …)
// without knowing who made them. Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioClips {
public:
    // Replaces a clip already registered under that name; a null clip unregisters it.
    static void Register(const std::string& name, std::shared_ptr<AudioClip> clip);
    // Null, with one warning line per missing name, when nothing is registered under it.
    static std::shared_ptr<AudioClip> Get(std::string_view name);
    static bool Has(std::string_view name);
    static void Clear();
};

}  // namespace engine
