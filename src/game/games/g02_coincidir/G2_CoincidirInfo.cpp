/*
 * Gives the catalogue its entry for the matching game, a single record built on the first call,
 * which also names the picture pool's registration function.
 */
#include "game/games/g02_coincidir/G2_CoincidirInfo.h"

#include "content/pictures/PicturePool.h"
#include "game/games/g02_coincidir/G2_CoincidirTemplate.h"

namespace game {

const GameInfo& G2_CoincidirInfo() {
    static const GameInfo info{
        .index = 2,
        .controller = "G2_Coincidir",
        .build = BuildG2_CoincidirTemplate,
        .icon = "match",
        .registerContent = content::PicturePool::Register,
    };
    return info;
}

}  // namespace game
