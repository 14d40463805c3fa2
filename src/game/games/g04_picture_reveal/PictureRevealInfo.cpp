#include "game/games/g04_picture_reveal/PictureRevealInfo.h"

#include "content/pictures/PicturePool.h"
#include "game/games/g04_picture_reveal/PictureRevealTemplate.h"

namespace game {

const GameInfo& PictureRevealInfo() {
    static const GameInfo info{
        .index = 4,
        .controller = "PictureRevealGame",
        .build = BuildPictureRevealTemplate,
        .nameKey = "game_name4",
        .helpKey = "txt_game4",
        .icon = "reveal",
        .registerContent = content::PicturePool::Register,
    };
    return info;
}

}  // namespace game
