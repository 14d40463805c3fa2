#pragma once
// Hides a board's words at random cells in random directions, crossing where they share a
// letter, within a time budget that keeps the attempt placing the most words; then fills
// the rest with filler letters so that no filter word can be read in any of the eight
// directions. Generate is plain and synchronous; CreateBoard runs it on a worker thread of
// its own and hands the board back on the main thread.
//
// A board's cell holds one character as a reader sees it, which may be several code units
// (a Devanagari akshara). The placing works on one code unit a cell: Generate gives every
// cell of several units a stand-in unit of the private use area, places and fills with
// those, and turns the board back into cells at the end.
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Random.h"
#include "game/games/g13_word_search/WordSearchData.h"

namespace game::wordsearch {

class BoardCreator {
public:
    static constexpr char16_t kBlank = u' ';

    // The board the placing works on: one code unit a cell.
    struct UnitBoard {
        int rowCount = 0;
        int columnCount = 0;
        std::vector<Word> usedWords;
        std::vector<std::vector<char16_t>> boardCharacters;  // [row][column]
        std::vector<WordPlacement> wordPlacements;
    };

    // Each generation draws from its own generator, seeded from the main thread's
    // engine generator: a run started with a seed replays its boards, and one without a
    // seed gets unpredictable boards (the engine generator is seeded from the clock then).
    static void CreateBoard(BoardConfig boardConfig, std::function<void(std::optional<Board>)> onBoardCompleted);

    struct Timing {
        double firstFullMs = -1;  // time to the first board with every word; -1 if none
        double bestMs = 0;        // time to the board kept
        int attempts = 0;
    };
    // The whole generation; none when a blank cell cannot get a filler letter.
    static std::optional<Board> Generate(BoardConfig& config, uint64_t seed, Timing* timing = nullptr);

    // These take a config and a board of one code unit a cell.
    static void PlaceWordsOnBoard(const BoardConfig& config, engine::Pcg32& random, UnitBoard& board);
    static bool PlaceWordOnBoard(const BoardConfig& config, engine::Pcg32& random, UnitBoard& board, const Word& word);
    static std::vector<Position> CandidateStarts(const std::vector<std::vector<char16_t>>& cells, char16_t c);
    static bool CheckForFilterWord(const BoardConfig& config, const UnitBoard& board, Position pos);
};

}  // namespace game::wordsearch
