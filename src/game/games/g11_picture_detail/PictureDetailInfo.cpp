#include "game/games/g11_picture_detail/PictureDetailInfo.h"

#include "game/games/g11_picture_detail/DetailPictures.h"
#include "game/games/g11_picture_detail/PictureDetailTemplate.h"

namespace game {

const GameInfo& PictureDetailInfo() {
    static const GameInfo info{
        .index = 11,
        .controller = "PictureDetailGame",
        .build = BuildPictureDetailTemplate,
        .nameKey = "game_name11",
        .helpKey = "txt_game11",
        .icon = "detail",
        .registerContent = RegisterDetailPictures,
    };
    return info;
}

}  // namespace game
