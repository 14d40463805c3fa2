#pragma once
// Hides a board's words at random cells in random directions, crossing where they share a
// letter, within a time budget that keeps the attempt placing the most words; then fills
// the rest with filler letters so that no filter word can be read in any of the eight
// directions. Generate is plain and synchronous; CreateBoard runs it on the engine's worker
// for boards and hands the board back through the main-thread queue.
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Random.h"
#include "game/games/g13_word_search/WordSearchData.h"

namespace game::wordsearch {

class BoardCreator {
public:
    static constexpr char16_t kBlank = u' ';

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

    static void PlaceWordsOnBoard(const BoardConfig& config, engine::Pcg32& random, Board& board);
    static bool PlaceWordOnBoard(const BoardConfig& config, engine::Pcg32& random, Board& board, const Word& word);
    static std::vector<Position> CandidateStarts(const std::vector<std::vector<char16_t>>& cells, char16_t c);
    static bool CheckForFilterWord(const BoardConfig& config, const Board& board, Position pos);
};

}  // namespace game::wordsearch
