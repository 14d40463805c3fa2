/*
 * Hands the catalogue one static record for the arithmetic game, built on the first call and then
 * reused.
 */
#include "game/games/g05_math/G5_MathInfo.h"

#include "game/games/g05_math/G5_MathTemplate.h"

namespace game {

const GameInfo& G5_MathInfo() {
    static const GameInfo info{
        .index = 5,
        .controller = "G5_Math",
        .build = BuildG5_MathTemplate,
        .icon = "arithmetic",
    };
    return info;
}

}  // namespace game
