#include "game/games/g02_matching/MatchingInfo.h"

#include "content/pictures/PicturePool.h"
#include "game/games/g02_matching/MatchingTemplate.h"

namespace game {

const GameInfo& MatchingInfo() {
    static const GameInfo info{
        .index = 2,
        .controller = "MatchingGame",
        .build = BuildMatchingTemplate,
        .nameKey = "game_name2",
        .helpKey = "txt_game2",
        .icon = "match",
        .registerContent = content::PicturePool::Register,
    };
    return info;
}

}  // namespace game
