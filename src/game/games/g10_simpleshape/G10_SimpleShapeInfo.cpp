/*
 * Describes the same-picture game to the catalogue in one constant record, made on the first call
 * and returned by reference on each call after.
 */
#include "game/games/g10_simpleshape/G10_SimpleShapeInfo.h"

#include "content/pictures/PicturePool.h"
#include "game/games/g10_simpleshape/G10_SimpleShapeTemplate.h"

namespace game {

const GameInfo& G10_SimpleShapeInfo() {
    static const GameInfo info{
        .index = 10,
        .controller = "G10_SimpleShape",
        .build = BuildG10_SimpleShapeTemplate,
        .icon = "samePicture",
        .registerContent = content::PicturePool::Register,
    };
    return info;
}

}  // namespace game
