/*
 * Hands out one shared description of game 1, built on the first call, linking its controller
 * name, template builder and picture registration.
 */
#include "game/games/g01_2shapes/G1_2ShapesInfo.h"

#include "content/pictures/PicturePool.h"
#include "game/games/g01_2shapes/G1_2ShapesTemplate.h"

namespace game {

const GameInfo& G1_2ShapesInfo() {
    static const GameInfo info{
        .index = 1,
        .controller = "G1_2Shapes",
        .build = BuildG1_2ShapesTemplate,
        .icon = "twoShapes",
        .registerContent = content::PicturePool::Register,
    };
    return info;
}

}  // namespace game
