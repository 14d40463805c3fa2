#pragma once
// The board maker's letters as small numbers. The search never looks inside a cell: it
// only asks whether two cells hold the same thing. So each distinct cell content (a UTF-16
// unit, or one grapheme cluster as a UTF-8 string, whatever the caller's words are made
// of) gets a symbol, 1, 2, 3 ... in the order first seen, and 0 is the blank.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace game::wordsearch {

using Symbol = uint32_t;
inline constexpr Symbol kBlankSymbol = 0;
using SymbolWord = std::vector<Symbol>;

template <class Cell>
class CellSymbols {
public:
    Symbol Of(const Cell& cell) {
        auto [it, added] = ids_.try_emplace(cell, static_cast<Symbol>(cells_.size() + 1));
        if (added) cells_.push_back(cell);
        return it->second;
    }
    // A word is any range of cells.
    template <class Word>
    SymbolWord WordOf(const Word& word) {
        SymbolWord out;
        out.reserve(word.size());
        for (const auto& cell : word) out.push_back(Of(Cell(cell)));
        return out;
    }
    // The cell of a symbol handed out here; blank for 0.
    const Cell& CellOf(Symbol s) const { return s == kBlankSymbol || s > cells_.size() ? blank_ : cells_[s - 1]; }
    // How many symbols there are, the blank included: every symbol is below it.
    Symbol Count() const { return static_cast<Symbol>(cells_.size() + 1); }

    explicit CellSymbols(Cell blank = Cell()) : blank_(std::move(blank)) {}

private:
    Cell blank_;
    std::vector<Cell> cells_;
    std::map<Cell, Symbol> ids_;
};

}  // namespace game::wordsearch
