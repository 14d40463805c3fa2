/*
 * Returns one static GameInfo, built on the first call, which ties index 7 to its template
 * builder.
 */
#include "game/games/g07_cubes/G7_CubesInfo.h"

#include "game/games/g07_cubes/G7_CubesTemplate.h"

namespace game {

const GameInfo& G7_CubesInfo() {
    static const GameInfo info{
        .index = 7,
        .controller = "G7_Cubes",
        .build = BuildG7_CubesTemplate,
        .icon = "cubes",
    };
    return info;
}

}  // namespace game
