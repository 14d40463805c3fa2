#include "game/games/g12_memory_grid/MemoryGridInfo.h"

#include "game/games/g12_memory_grid/MemoryGridTemplate.h"

namespace game {

const GameInfo& MemoryGridInfo() {
    static const GameInfo info{
        .index = 12,
        .controller = "MemoryGridGame",
        .build = BuildMemoryGridTemplate,
        .icon = "memory",
    };
    return info;
}

}  // namespace game
