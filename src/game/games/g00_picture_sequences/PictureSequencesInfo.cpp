#include "game/games/g00_picture_sequences/PictureSequencesInfo.h"

#include "game/games/g00_picture_sequences/PuzzlePictures.h"
#include "game/games/g00_picture_sequences/PictureSequencesTemplate.h"

namespace game {

const GameInfo& PictureSequencesInfo() {
    static const GameInfo info{
        .index = 0,
        .controller = "PictureSequencesGame",
        .build = BuildPictureSequencesTemplate,
        .nameKey = "game_name0",
        .helpKey = "txt_game0",
        .icon = "sequence",
        .playedAtEasy = false,
        .registerContent = RegisterPuzzlePictures,
    };
    return info;
}

}  // namespace game
