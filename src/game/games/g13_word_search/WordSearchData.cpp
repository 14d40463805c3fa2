/*
 * Converts words between UTF-8 and UTF-16, cuts them into board cells and upper-cases them. A cell
 * may take several code units, so lengths on the board come from SplitCells or CellCount and not
 * from the size of a Word. The functions keep no state, and JoinCells puts back together what
 * SplitCells cut.
 */
#include "game/games/g13_word_search/WordSearchData.h"

#include <algorithm>

#include "engine/core/UserText.h"

namespace game::wordsearch {

Word FromUtf8(const std::string& s) {
    Word out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // Stays U+FFFD for a byte that can't start a character; that byte is then used up alone.
        char32_t cp = 0xFFFD;
        int extra = 0;
        if (c < 0x80) cp = c;
        else if ((c >> 5) == 0x6) { cp = c & 0x1F; extra = 1; }
        else if ((c >> 4) == 0xE) { cp = c & 0x0F; extra = 2; }
        else if ((c >> 3) == 0x1E) { cp = c & 0x07; extra = 3; }
        ++i;
        for (int k = 0; k < extra; ++k, ++i) {
            // The break leaves i on the byte that didn't fit, so it is read again as a start: C3
            // 41 gives U+FFFD and then A.
            if (i >= s.size() || (static_cast<unsigned char>(s[i]) >> 6) != 0x2) { cp = 0xFFFD; break; }
            cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
        }
        if (cp >= 0x10000) {
            // Above U+FFFF a character needs a surrogate pair: U+1F600 leaves 0xF600, whose upper
            // bits give D83D and whose lower ten give DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string ToUtf8(const Word& w) {
    std::string out;
    for (std::size_t i = 0; i < w.size(); ++i) {
        char32_t cp = w[i];
        // Only a full pair is joined, and i + 1 is tested first so that a high surrogate at the
        // end reads nothing past it.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < w.size() && w[i + 1] >= 0xDC00 && w[i + 1] < 0xE000) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (w[i + 1] - 0xDC00);
            ++i;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            // é (0xE9) becomes C3 A9: 0xE9 >> 6 is 3, and the low six bits are 0x29.
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::vector<Cell> SplitCells(const Word& word) {
    // One code unit a cell while no unit can join a neighbour: the common case costs no
    // break iterator.
    auto alone = [](char16_t c) { return engine::UserText::StandsAlone(c); };
    std::vector<Cell> cells;
    if (std::all_of(word.begin(), word.end(), alone)) {
        cells.reserve(word.size());
        for (char16_t c : word) cells.emplace_back(1, c);
        return cells;
    }
    for (const std::string& piece : engine::UserText::Characters(ToUtf8(word))) cells.push_back(FromUtf8(piece));
    return cells;
}

Word JoinCells(const std::vector<Cell>& cells) {
    Word out;
    for (const Cell& c : cells) out += c;
    return out;
}

int CellCount(const Word& word) { return static_cast<int>(SplitCells(word).size()); }

Word UpperCase(const Word& w) {
    Word out = w;
    // Each change swaps one code unit for one, so the length stays. 0xF7 is the division sign, and
    // final sigma 0x3C2 has no capital 32 below it; ё (0x451) goes down 80 to 0x401.
    for (char16_t& c : out) {
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7) c = static_cast<char16_t>(c - 32);  // à..þ
        else if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) c = static_cast<char16_t>(c - 32);  // α..ω
        else if (c >= 0x430 && c <= 0x44F) c = static_cast<char16_t>(c - 32);  // а..я
        else if (c >= 0x450 && c <= 0x45F) c = static_cast<char16_t>(c - 80);  // ё and the rest
        else if (c >= 0x100 && c <= 0x17F && (c & 1) && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F &&
                 !(c >= 0x139 && c <= 0x148) && !(c >= 0x179 && c <= 0x17E)) {
            c = static_cast<char16_t>(c - 1);  // Latin Extended-A pairs (ğ, ş, ł ...): lower is odd
        }
    }
    return out;
}

}  // namespace game::wordsearch
