/*
 * Gives the catalogue its entry for the most-frequent-number game, a single record built on the
 * first call.
 */
#include "game/games/g03_numbers/G3_NumbersInfo.h"

#include "game/games/g03_numbers/G3_NumbersTemplate.h"

namespace game {

const GameInfo& G3_NumbersInfo() {
    static const GameInfo info{
        .index = 3,
        .controller = "G3_Numbers",
        .build = BuildG3_NumbersTemplate,
        .icon = "frequent",
    };
    return info;
}

}  // namespace game
