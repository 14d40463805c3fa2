/*
 * Describes game 8 in one static record, built on the first call and returned by reference ever
 * after.
 */
#include "game/games/g08_slice/G8_SliceInfo.h"

#include "content/pictures/PicturePool.h"
#include "game/games/g08_slice/G8_SliceTemplate.h"

namespace game {

const GameInfo& G8_SliceInfo() {
    static const GameInfo info{
        .index = 8,
        .controller = "G8_Slice",
        .build = BuildG8_SliceTemplate,
        .icon = "slice",
        .registerContent = content::PicturePool::Register,
    };
    return info;
}

}  // namespace game
