#pragma once
// Boards on the command line, for printing or for measuring the generator on inputs of
// one's own. A JSON request in, one JSON line per board out:
//   {"rows": 10, "cols": 10, "words": ["CAT", ...], "filter_words": [...],
//    "filler_alphabet": "ABC...", "time_budget_ms": 2000, "boards": 10, "seed": 1}
// Everything after "words" is optional: the game's English filter words and filler
// alphabet, its 2 s budget, one board, an unpredictable seed.
#include <iosfwd>
#include <string>

namespace game::wordsearch {

// Returns the exit code: 0 when every board was made, 2 for a request it cannot serve
// (with one line on err saying why).
int MakeBoards(const std::string& requestJson, std::ostream& out, std::ostream& err);

}  // namespace game::wordsearch
