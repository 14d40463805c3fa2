#include "game/games/g06_find/G6_FindInfo.h"

#include "content/pictures/PicturePool.h"
#include "game/games/g06_find/G6_FindTemplate.h"

namespace game {

const GameInfo& G6_FindInfo() {
    // A miss (a tap between the objects) costs time but is no wrong answer that ends a
    // survival run: only the time-out does (the controller's rules say so).
    static const GameInfo info{
        .index = 6,
        .controller = "HOGGameController",
        .build = BuildG6_FindTemplate,
        .icon = "search",
        .registerContent = [] { content::PicturePool::Register(); },
    };
    return info;
}

}  // namespace game
