#include "game/games/g12_memory_grid/MemoryGridInfo.h"

#include "game/games/g12_memory_grid/MemoryGridTemplate.h"

namespace game {

const GameInfo& MemoryGridInfo() {
    static const GameInfo info{
        .index = 12,
        .controller = "MemoryGridGame",
        .build = BuildMemoryGridTemplate,
        .nameKey = "game_name12",
        .helpKey = "txt_game12",
        .icon = "memory",
    };
    return info;
}

}  // namespace game
