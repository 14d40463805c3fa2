#include "game/games/g09_water_colours/WaterColoursInfo.h"

#include "game/games/g09_water_colours/WaterColoursTemplate.h"
#include "game/games/g09_water_colours/TubePictures.h"

namespace game {

const GameInfo& WaterColoursInfo() {
    static const GameInfo info{
        .index = 9,
        .controller = "WaterColoursGame",
        .build = BuildWaterColoursTemplate,
        .nameKey = "game_name9",
        .helpKey = "txt_game9",
        .icon = "tubes",
        .registerContent = RegisterTubePictures,
    };
    return info;
}

}  // namespace game
