/*
 * Describes the game to the catalogue through one static record, built on the first call and
 * shared afterwards.
 */
#include "game/games/g12_memory/G12_MemoryInfo.h"

#include "game/games/g12_memory/G12_MemoryTemplate.h"

namespace game {

const GameInfo& G12_MemoryInfo() {
    static const GameInfo info{
        .index = 12,
        .controller = "G12_Memory",
        .build = BuildG12_MemoryTemplate,
        .icon = "memory",
    };
    return info;
}

}  // namespace game
