#include "game/games/g03_most_frequent_number/MostFrequentNumberInfo.h"

#include "game/games/g03_most_frequent_number/MostFrequentNumberTemplate.h"

namespace game {

const GameInfo& MostFrequentNumberInfo() {
    static const GameInfo info{
        .index = 3,
        .controller = "MostFrequentNumberGame",
        .build = BuildMostFrequentNumberTemplate,
        .nameKey = "game_name3",
        .helpKey = "txt_game3",
        .icon = "frequent",
    };
    return info;
}

}  // namespace game
