#include "game/games/g13_wordsearch/G13_WordSearchInfo.h"

#include "game/games/g13_wordsearch/WordSearchTemplate.h"

namespace game {

const GameInfo& G13_WordSearchInfo() {
    // One board per game, found word by word against the clock: a drag that spells
    // nothing new is ignored, so nothing the player does is wrong, and practice plays
    // that single board (PRACTICE_NUM_GAMES 1).
    static const GameInfo info{
        .index = 13,
        .controller = "WordSearchController",
        .build = wordsearch::BuildWordSearchTemplate,
        .icon = "wordSearch",
        .hasWrongAnswers = false,
    };
    return info;
}

}  // namespace game
