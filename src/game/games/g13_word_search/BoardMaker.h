#pragma once
// Boards on the command line, for printing or for measuring the generator on inputs of
// one's own. A JSON request in, one JSON line per board out:
//   {"rows": 10, "cols": 10, "words": ["CAT", ...], "filter_words": [...],
//    "filler_alphabet": "ABC...", "time_budget_ms": 2000, "boards": 10, "seed": 1}
// Everything after "words" is optional: the game's English filter words and filler
// alphabet, its 2 s budget, one board, an unpredictable seed. A word listed twice is
// placed once. Words in a script the English filler does not have (Cyrillic, say) are
// filled with their own letters when no "filler_alphabet" is given; a given one must
// share the words' scripts.
#include <cstddef>
#include <iosfwd>
#include <string>

namespace game::wordsearch {

// What one request may hold. Within them each board keeps to its time budget.
inline constexpr std::size_t kMaxRequestBytes = 4 << 20;
inline constexpr int kMaxRequestWords = 1000;   // distinct words, and distinct filter words
inline constexpr int kMaxWordLetters = 20000;   // all words together
inline constexpr int kMaxFilterLetters = 10000;  // all filter words together
inline constexpr int kMaxFillerLetters = 1000;

// Returns the exit code: 0 when every board was made, 2 for a request it cannot serve
// (with one line on err saying why).
int MakeBoards(const std::string& requestJson, std::ostream& out, std::ostream& err);

}  // namespace game::wordsearch
