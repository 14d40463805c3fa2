#include "game/games/g01_two_shapes/TwoShapesInfo.h"

#include "content/pictures/PicturePool.h"
#include "game/games/g01_two_shapes/TwoShapesTemplate.h"

namespace game {

const GameInfo& TwoShapesInfo() {
    static const GameInfo info{
        .index = 1,
        .controller = "TwoShapesGame",
        .build = BuildTwoShapesTemplate,
        .nameKey = "game_name1",
        .helpKey = "txt_game1",
        .icon = "twoShapes",
        .registerContent = content::PicturePool::Register,
    };
    return info;
}

}  // namespace game
