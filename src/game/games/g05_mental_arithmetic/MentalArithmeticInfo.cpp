#include "game/games/g05_mental_arithmetic/MentalArithmeticInfo.h"

#include "game/games/g05_mental_arithmetic/MentalArithmeticTemplate.h"

namespace game {

const GameInfo& MentalArithmeticInfo() {
    static const GameInfo info{
        .index = 5,
        .controller = "MentalArithmeticGame",
        .build = BuildMentalArithmeticTemplate,
        .nameKey = "game_name5",
        .helpKey = "txt_game5",
        .icon = "arithmetic",
    };
    return info;
}

}  // namespace game
