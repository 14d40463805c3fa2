#include "game/games/g08_picture_slice/PictureSliceInfo.h"

#include "content/pictures/PicturePool.h"
#include "game/games/g08_picture_slice/PictureSliceTemplate.h"

namespace game {

const GameInfo& PictureSliceInfo() {
    static const GameInfo info{
        .index = 8,
        .controller = "PictureSliceGame",
        .build = BuildPictureSliceTemplate,
        .nameKey = "game_name8",
        .helpKey = "txt_game8",
        .icon = "slice",
        .registerContent = content::PicturePool::Register,
    };
    return info;
}

}  // namespace game
