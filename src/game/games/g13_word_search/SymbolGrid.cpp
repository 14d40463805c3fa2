#include "game/games/g13_word_search/SymbolGrid.h"

#include "game/games/g13_word_search/WordSearchData.h"

namespace game::wordsearch {

SymbolGrid::SymbolGrid(int rows, int cols, const std::vector<SymbolWord>& filterWords)
    : rows_(rows > 0 ? rows : 0), cols_(cols > 0 ? cols : 0), cells_(static_cast<std::size_t>(rows_) * cols_, kBlankSymbol) {
    for (const SymbolWord& f : filterWords) {
        if (f.empty()) continue;
        const auto w = static_cast<uint32_t>(filterWords_.size());
        filterWords_.push_back(f);
        for (uint32_t i = 0; i < f.size(); ++i) {
            if (f[i] >= bySymbol_.size()) bySymbol_.resize(f[i] + 1);
            bySymbol_[f[i]].push_back({w, i});
        }
    }
}

int SymbolGrid::Overlap(const SymbolWord& word, const Line& line) const {
    int shared = 0;
    int index = Index(line.row, line.col);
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
    if (ch == kBlankSymbol || ch >= bySymbol_.size()) return false;
    static const std::vector<Direction> directions = DirectionList();
    for (const Occurrence& o : bySymbol_[ch]) {
        const SymbolWord& f = filterWords_[o.word];
        const int len = static_cast<int>(f.size());
        for (const Direction& d : directions) {
            const int sr = row - static_cast<int>(o.at) * d.vertical;
            const int sc = col - static_cast<int>(o.at) * d.horizontal;
            if (!OnBoard(sr, sc) || !OnBoard(sr + (len - 1) * d.vertical, sc + (len - 1) * d.horizontal)) continue;
            int k = 0;
            while (k < len && cells_[Index(sr + k * d.vertical, sc + k * d.horizontal)] == f[k]) ++k;
            if (k == len) return true;
        }
    }
    return false;
}

}  // namespace game::wordsearch
