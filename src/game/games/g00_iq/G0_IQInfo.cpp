/*
 * Holds the catalogue entry that ties the picture sequences to their template builder and picture
 * registration, as one static that every caller shares.
 */
#include "game/games/g00_iq/G0_IQInfo.h"

#include "game/games/g00_iq/G0_IQPictures.h"
#include "game/games/g00_iq/G0_IQTemplate.h"

namespace game {

const GameInfo& G0_IQInfo() {
    static const GameInfo info{
        .index = 0,
        .controller = "G0_IQ",
        .build = BuildG0_IQTemplate,
        .icon = "sequence",
        .playedAtEasy = false,
        .registerContent = RegisterG0Pictures,
    };
    return info;
}

}  // namespace game
