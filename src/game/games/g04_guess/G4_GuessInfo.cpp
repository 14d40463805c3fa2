/*
 * Hands the catalogue one static record, built on the first call, that stores the template builder
 * and the picture registration for later use.
 */
#include "game/games/g04_guess/G4_GuessInfo.h"

#include "content/pictures/PicturePool.h"
#include "game/games/g04_guess/G4_GuessTemplate.h"

namespace game {

const GameInfo& G4_GuessInfo() {
    static const GameInfo info{
        .index = 4,
        .controller = "G4_Guess",
        .build = BuildG4_GuessTemplate,
        .icon = "reveal",
        .registerContent = content::PicturePool::Register,
    };
    return info;
}

}  // namespace game
