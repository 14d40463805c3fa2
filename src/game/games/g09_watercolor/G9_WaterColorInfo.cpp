/*
 * Describes game 9 to the catalogue in a static record, made on the first call and returned by
 * reference on each later one.
 */
#include "game/games/g09_watercolor/G9_WaterColorInfo.h"

#include "game/games/g09_watercolor/G9_WaterColorTemplate.h"
#include "game/games/g09_watercolor/TubePictures.h"

namespace game {

const GameInfo& G9_WaterColorInfo() {
    static const GameInfo info{
        .index = 9,
        .controller = "G9_WaterColor",
        .build = BuildG9_WaterColorTemplate,
        .icon = "tubes",
        .registerContent = RegisterTubePictures,
    };
    return info;
}

}  // namespace game
