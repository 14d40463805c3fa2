/*
 * Keeps clips in a name table that lives as long as the program and shares ownership of them with
 * the callers. A second set remembers which missing names were already reported, so that repeated
 * lookups warn once.
 */
#include "engine/audio/AudioClips.h"

#include <map>
#include <set>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Registry {
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    std::set<std::string, std::less<>> reportedMissing;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void AudioClips::Register(const std::string& name, std::shared_ptr<AudioClip> clip) {
    auto& r = TheRegistry();
    if (!clip) {
        r.clips.erase(name);
        return;
    }
    r.clips[name] = std::move(clip);
    // Forgetting the report means that the name is warned about afresh if it is later
    // unregistered.
    r.reportedMissing.erase(name);
}

std::shared_ptr<AudioClip> AudioClips::Get(std::string_view name) {
    auto& r = TheRegistry();
    auto it = r.clips.find(name);
    if (it != r.clips.end()) return it->second;
    // The insertion succeeds on the first miss alone, which is what limits the warning.
    if (r.reportedMissing.emplace(name).second) {
        Log::Warning("Audio clip '" + std::string(name) + "' is not registered; it will not sound");
    }
    return nullptr;
}

bool AudioClips::Has(std::string_view name) {
    auto& r = TheRegistry();
    return r.clips.find(name) != r.clips.end();
}

void AudioClips::Clear() {
    auto& r = TheRegistry();
    r.clips.clear();
    r.reportedMissing.clear();
}

}  // namespace engine
