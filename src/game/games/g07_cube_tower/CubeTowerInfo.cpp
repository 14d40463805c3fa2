#include "game/games/g07_cube_tower/CubeTowerInfo.h"

#include "game/games/g07_cube_tower/CubeTowerTemplate.h"

namespace game {

const GameInfo& CubeTowerInfo() {
    static const GameInfo info{
        .index = 7,
        .controller = "CubeTowerGame",
        .build = BuildCubeTowerTemplate,
        .nameKey = "game_name7",
        .helpKey = "txt_game7",
        .icon = "cubes",
    };
    return info;
}

}  // namespace game
