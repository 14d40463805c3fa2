#include "game/games/g06_hidden_objects/HiddenObjectsInfo.h"

#include "content/pictures/PicturePool.h"
#include "game/games/g06_hidden_objects/HiddenObjectsTemplate.h"

namespace game {

const GameInfo& HiddenObjectsInfo() {
    // A miss (a tap between the objects) costs time but is no wrong answer that ends a
    // survival run: only the time-out does (the controller's rules say so).
    static const GameInfo info{
        .index = 6,
        .controller = "HiddenObjectsGame",
        .build = BuildHiddenObjectsTemplate,
        .nameKey = "game_name6",
        .helpKey = "txt_game6",
        .icon = "search",
        .registerContent = [] { content::PicturePool::Register(); },
    };
    return info;
}

}  // namespace game
