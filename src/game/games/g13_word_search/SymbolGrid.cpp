/*
 * Keeps a letter board as one row-major array of symbols and tests it against an index of filter
 * words built once in the constructor. Overlap checks a line, Write fills its blank cells and logs
 * them, and Unwrite takes the log back to an earlier length, so a caller can try a word and
 * withdraw it. FormsFilterWord looks up the symbol in a cell and reads only filter words that
 * contain it.
 */
#include "game/games/g13_word_search/SymbolGrid.h"

#include <algorithm>

#include "game/games/g13_word_search/WordSearchData.h"

namespace game::wordsearch {

SymbolGrid::SymbolGrid(int rows, int cols, const std::vector<SymbolWord>& filterWords)
    : rows_(rows > 0 ? rows : 0), cols_(cols > 0 ? cols : 0), cells_(static_cast<std::size_t>(rows_) * cols_, kBlankSymbol) {
    Symbol top = 0;
    for (const SymbolWord& f : filterWords) {
        // A filter word longer than both sides can never be read here.
        if (f.empty() || static_cast<int>(f.size()) > std::max(rows_, cols_)) continue;
        if (f.size() == 1) {
            if (f[0] >= singleLetter_.size()) singleLetter_.resize(f[0] + 1, false);
            singleLetter_[f[0]] = true;
            continue;
        }
        const auto w = static_cast<uint32_t>(filterWords_.size());
        filterWords_.push_back(f);
        for (uint32_t i = 0; i < f.size(); ++i) {
            // One-letter words have left the loop by now, so a last letter has a previous one: CAT
            // gives C with next A, A with next T, and T with previous A.
            const bool next = i + 1 < f.size();
            occurrences_.push_back({w, i, next ? f[i + 1] : f[i - 1], next});
            top = std::max(top, f[i]);
        }
    }
    auto symbolOf = [&](const Occurrence& o) { return filterWords_[o.word][o.at]; };
    std::stable_sort(occurrences_.begin(), occurrences_.end(),
                     [&](const Occurrence& a, const Occurrence& b) { return symbolOf(a) < symbolOf(b); });
    // Counts go one slot up so that the running sum turns them into starts: symbols 2, 2, 3 give
    // {0, 0, 0, 2, 1}, then {0, 0, 0, 2, 3}, so symbol 2 owns 0..2 and symbol 3 owns 2..3, ends
    // excluded. The sort above puts occurrences_ in the same order.
    first_.assign(occurrences_.empty() ? 0 : top + 2, 0);
    for (const Occurrence& o : occurrences_) ++first_[symbolOf(o) + 1];
    for (std::size_t k = 1; k < first_.size(); ++k) first_[k] += first_[k - 1];
}

int SymbolGrid::Overlap(const SymbolWord& word, const Line& line) const {
    int shared = 0;
    int index = Index(line.row, line.col);
    // With 10 columns, a step down and right is 11, and one up and right is -9.
    const int step = line.dr * cols_ + line.dc;
    for (Symbol s : word) {
        const Symbol cell = cells_[index];
        if (cell == s) ++shared;
        else if (cell != kBlankSymbol) return -1;
        index += step;
    }
    return shared;
}

void SymbolGrid::Write(const SymbolWord& word, const Line& line, std::vector<int>& written) {
    int index = Index(line.row, line.col);
    const int step = line.dr * cols_ + line.dc;
    for (Symbol s : word) {
        // Shared cells are not logged, so Unwrite leaves the letters of earlier words standing;
        // words must therefore be withdrawn last first.
        if (cells_[index] == kBlankSymbol) {
            cells_[index] = s;
            written.push_back(index);
        }
        index += step;
    }
}

void SymbolGrid::Unwrite(std::vector<int>& written, std::size_t from) {
    for (std::size_t k = from; k < written.size(); ++k) cells_[written[k]] = kBlankSymbol;
    written.resize(from);
}

bool SymbolGrid::FormsFilterWord(int row, int col) const {
    const Symbol ch = At(row, col);
    if (ch == kBlankSymbol) return false;
    if (ch < singleLetter_.size() && singleLetter_[ch]) return true;
    if (ch + 1 >= first_.size() || first_[ch] == first_[ch + 1]) return false;
    static const std::vector<Direction> directions = DirectionList();
    // The eight neighbours, in the order of directions: filter words can only run through
    // the cell towards a neighbour that holds their next or previous letter.
    Symbol around[8];
    for (int d = 0; d < 8; ++d) {
        const int r = row + directions[d].vertical, c = col + directions[d].horizontal;
        around[d] = OnBoard(r, c) ? At(r, c) : kBlankSymbol;
    }
    for (uint32_t k = first_[ch]; k < first_[ch + 1]; ++k) {
        const Occurrence& o = occurrences_[k];
        const SymbolWord& f = filterWords_[o.word];
        const int len = static_cast<int>(f.size());
        for (int d = 0; d < 8; ++d) {
            if (around[d] != o.neighbour) continue;
            // Read forwards along the step to a next letter, and against the step to a previous one.
            const int dv = o.next ? directions[d].vertical : -directions[d].vertical;
            const int dh = o.next ? directions[d].horizontal : -directions[d].horizontal;
            const int sr = row - static_cast<int>(o.at) * dv, sc = col - static_cast<int>(o.at) * dh;
            // Both ends on the board put the cells between them there too. For the T of CAT at
            // column 4 with A on its left, the step is +1 and the start is column 2.
            if (!OnBoard(sr, sc) || !OnBoard(sr + (len - 1) * dv, sc + (len - 1) * dh)) continue;
            int i = 0;
            while (i < len && cells_[Index(sr + i * dv, sc + i * dh)] == f[i]) ++i;
            if (i == len) return true;
        }
    }
    return false;
}

}  // namespace game::wordsearch
