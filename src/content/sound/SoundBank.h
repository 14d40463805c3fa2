#pragma once
// Every synthesized sound of the game, by name: "touch", "correct", "wrong", "timeout",
// "fanfare", "click", "show", "extralife", "loselife", "music".
#include <map>
#include <string>
#include <string_view>

#include "content/sound/Pcm.h"

namespace content {

struct SoundBank {
    std::map<std::string, Pcm, std::less<>> sounds;

    // Null when the bank has no sound of that name.
    const Pcm* Get(std::string_view name) const {
        auto it = sounds.find(name);
        return it == sounds.end() ? nullptr : &it->second;
    }
};

}  // namespace content
