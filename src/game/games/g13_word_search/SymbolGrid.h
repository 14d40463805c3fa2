#pragma once
// A board being made, as symbols (0 = blank), with the checks every way of placing words
// shares: whether a word fits along a line, how many of its cells it would share, and
// whether a cell's symbol completes a filter word through it in any of the eight
// directions. The filter words are indexed by symbol, each with its neighbour in the word,
// so a check reads a filter word only where its next (or previous) letter stands beside
// the cell.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/games/g13_word_search/CellSymbols.h"

namespace game::wordsearch {

struct Line {
    int row = 0, col = 0;  // first cell
    int dr = 0, dc = 0;    // step from one cell to the next
};

class SymbolGrid {
public:
    SymbolGrid(int rows, int cols, const std::vector<SymbolWord>& filterWords);

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    const std::vector<Symbol>& cells() const { return cells_; }
    Symbol At(int row, int col) const { return cells_[Index(row, col)]; }
    void Set(int row, int col, Symbol s) { cells_[Index(row, col)] = s; }
    // Every cell blank again; the filter index stays.
    void Clear() { std::fill(cells_.begin(), cells_.end(), kBlankSymbol); }
    bool OnBoard(int row, int col) const { return row >= 0 && row < rows_ && col >= 0 && col < cols_; }
    // The last cell of a word of n cells along line lies on the board (the first is taken to).
    bool Ends(const Line& line, int n) const { return OnBoard(line.row + (n - 1) * line.dr, line.col + (n - 1) * line.dc); }

    // How many of word's cells along line already hold its symbol, or -1 when one holds
    // another: the word does not fit there. The line must lie on the board.
    int Overlap(const SymbolWord& word, const Line& line) const;
    // Writes word along line; appends the index of each cell that was blank to written.
    void Write(const SymbolWord& word, const Line& line, std::vector<int>& written);
    // Blanks the cells written[from..] and drops them from written.
    void Unwrite(std::vector<int>& written, std::size_t from);
    // True when the symbol in (row, col) completes a filter word through that cell, read
    // forwards or backwards in any direction. A blank cell completes none.
    bool FormsFilterWord(int row, int col) const;
    bool FormsFilterWordAt(int index) const { return FormsFilterWord(index / cols_, index % cols_); }

private:
    int Index(int row, int col) const { return row * cols_ + col; }

    int rows_ = 0, cols_ = 0;
    std::vector<Symbol> cells_;
    std::vector<SymbolWord> filterWords_;
    // Each letter of each filter word, with its neighbour in the word: the next letter, or
    // the previous one for a last letter. Grouped by symbol: first_[s] .. first_[s + 1].
    struct Occurrence {
        uint32_t word;       // index into filterWords_
        uint32_t at;         // position of the symbol in it
        Symbol neighbour;
        bool next;           // the neighbour is the next letter (else the previous)
    };
    std::vector<Occurrence> occurrences_;
    std::vector<uint32_t> first_;
    std::vector<bool> singleLetter_;  // by symbol: a one-letter filter word
};

}  // namespace game::wordsearch
