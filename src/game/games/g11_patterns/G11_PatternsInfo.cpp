/*
 * Gives the catalogue the constant record of the picture-detail game; its content registration
 * makes both the pool pictures and the scenes loadable.
 */
#include "game/games/g11_patterns/G11_PatternsInfo.h"

#include "game/games/g11_patterns/DetailPictures.h"
#include "game/games/g11_patterns/G11_PatternsTemplate.h"

namespace game {

const GameInfo& G11_PatternsInfo() {
    static const GameInfo info{
        .index = 11,
        .controller = "G11_Patterns",
        .build = BuildG11_PatternsTemplate,
        .icon = "detail",
        .registerContent = RegisterDetailPictures,
    };
    return info;
}

}  // namespace game
