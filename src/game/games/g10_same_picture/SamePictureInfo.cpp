#include "game/games/g10_same_picture/SamePictureInfo.h"

#include "content/pictures/PicturePool.h"
#include "game/games/g10_same_picture/SamePictureTemplate.h"

namespace game {

const GameInfo& SamePictureInfo() {
    static const GameInfo info{
        .index = 10,
        .controller = "SamePictureGame",
        .build = BuildSamePictureTemplate,
        .nameKey = "game_name10",
        .helpKey = "txt_game10",
        .icon = "samePicture",
        .registerContent = content::PicturePool::Register,
    };
    return info;
}

}  // namespace game
