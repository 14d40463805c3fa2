#include "game/games/g13_word_search/WordSearchInfo.h"

#include "game/games/g13_word_search/WordSearchTemplate.h"

namespace game {

const GameInfo& WordSearchInfo() {
    // One board per game, found word by word against the clock: a drag that spells
    // nothing new is ignored, so nothing the player does is wrong, and practice plays
    // that single board (practiceRounds 1).
    static const GameInfo info{
        .index = 13,
        .controller = "WordSearchGame",
        .build = wordsearch::BuildWordSearchTemplate,
        .nameKey = "game_name13",
        .helpKey = "txt_game13",
        .icon = "wordSearch",
        .hasWrongAnswers = false,
    };
    return info;
}

}  // namespace game
