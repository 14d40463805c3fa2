#include "engine/core/UserText.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utext.h>

#include <memory>
#include <vector>

namespace engine {
namespace {

std::size_t Decode(std::string_view s, std::size_t i, char32_t& cp) { return UserText::DecodeAt(s, i, cp); }

bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0); }

bool IsBidiControl(char32_t cp) {
    return cp == 0x061C || cp == 0x200E || cp == 0x200F || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2066 && cp <= 0x2069);
}

// What a name never keeps: controls, line and paragraph separators, bidirectional marks,
// overrides and isolates (an unclosed override would turn the rest of a line around), and
// the code points that show nothing by definition (default ignorables: zero-width spaces
// and joiners, the byte order mark, soft hyphens, variation selectors, the Hangul fillers,
// tags ...), with the blank Braille pattern, which shows nothing but is not one of them.
bool IsRemoved(char32_t cp) {
    return IsControl(cp) || cp == 0x2028 || cp == 0x2029 || IsBidiControl(cp) || cp == 0x2800 ||
           u_hasBinaryProperty(static_cast<UChar32>(cp), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

bool IsSpace(char32_t cp) { return u_isUWhiteSpace(static_cast<UChar32>(cp)); }

bool IsMark(char32_t cp) {
    const int8_t type = u_charType(static_cast<UChar32>(cp));
    return type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_COMBINING_SPACING_MARK;
}

// The valid code points of text that are not IsRemoved, as UTF-8, stopping once maxBytes
// are kept (0: no stop).
std::string Filter(std::string_view text, std::size_t maxBytes) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const std::size_t len = Decode(text, i, cp);
        if (len == 0) {
            ++i;
            continue;
        }
        if (!IsRemoved(cp)) {
            if (maxBytes > 0 && out.size() + len > maxBytes) break;
            out.append(text.substr(i, len));
        }
        i += len;
    }
    return out;
}

struct CloseText {
    void operator()(UText* t) const { utext_close(t); }
};

// Calls visit(begin, end) for each grapheme cluster of valid UTF-8 text until it returns false.
template <class Visit>
void ForEachCluster(const std::string& text, Visit&& visit) {
    if (text.empty()) return;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UText, CloseText> ut(utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status));
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !ut || !it) {
        visit(std::size_t{0}, text.size());  // no ICU data: the whole text as one piece
        return;
    }
    it->setText(ut.get(), status);
    int32_t begin = it->first();
    for (int32_t end = it->next(); end != icu::BreakIterator::DONE; begin = end, end = it->next()) {
        if (!visit(static_cast<std::size_t>(begin), static_cast<std::size_t>(end))) return;
    }
}

// The scripts whose conjuncts Unicode 15.1 keeps in one cluster.
bool JoinsConjuncts(char32_t cp) {
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(static_cast<UChar32>(cp), &status);
    return U_SUCCESS(status) && (script == USCRIPT_DEVANAGARI || script == USCRIPT_BENGALI || script == USCRIPT_GUJARATI ||
                                 script == USCRIPT_ORIYA || script == USCRIPT_TELUGU || script == USCRIPT_MALAYALAM);
}

bool IsConjunctConsonant(char32_t cp) {
    return u_getIntPropertyValue(static_cast<UChar32>(cp), UCHAR_INDIC_SYLLABIC_CATEGORY) == U_INSC_CONSONANT &&
           JoinsConjuncts(cp);
}

bool IsConjunctLinker(char32_t cp) {
    return u_getIntPropertyValue(static_cast<UChar32>(cp), UCHAR_INDIC_SYLLABIC_CATEGORY) == U_INSC_VIRAMA &&
           JoinsConjuncts(cp);
}

// Whether a piece ends in consonant + (marks and joiners, at least one virama among them):
// then a consonant that follows belongs to it.
bool EndsInLinkedConsonant(std::string_view piece) {
    std::vector<char32_t> cps;
    for (std::size_t i = 0; i < piece.size();) {
        char32_t cp = 0;
        const std::size_t len = Decode(piece, i, cp);
        if (len == 0) return false;
        cps.push_back(cp);
        i += len;
    }
    bool linked = false;
    std::size_t k = cps.size();
    while (k > 0) {
        const char32_t cp = cps[k - 1];
        if (IsConjunctLinker(cp)) linked = true;
        else if (!(u_hasBinaryProperty(static_cast<UChar32>(cp), UCHAR_GRAPHEME_EXTEND) || cp == 0x200D)) break;
        --k;
    }
    return linked && k > 0 && IsConjunctConsonant(cps[k - 1]);
}

}  // namespace

std::vector<std::string> UserText::Characters(std::string_view utf8) {
    std::vector<std::string> pieces;
    // Valid runs go through the break iterator; a byte that starts no sequence is a piece.
    std::size_t runStart = 0;
    auto flushRun = [&](std::size_t end) {
        if (end <= runStart) return;
        const std::string run(utf8.substr(runStart, end - runStart));
        bool simple = true;
        for (std::size_t i = 0; i < run.size() && simple;) {
            char32_t cp = 0;
            i += Decode(run, i, cp);
            simple = StandsAlone(cp);
        }
        if (simple) {
            for (std::size_t i = 0; i < run.size();) {
                char32_t cp = 0;
                const std::size_t len = Decode(run, i, cp);
                pieces.emplace_back(run, i, len);
                i += len;
            }
            return;
        }
        ForEachCluster(run, [&](std::size_t begin, std::size_t stop) {
            const std::string_view piece = std::string_view(run).substr(begin, stop - begin);
            char32_t first = 0;
            Decode(piece, 0, first);
            if (!pieces.empty() && IsConjunctConsonant(first) && EndsInLinkedConsonant(pieces.back())) {
                pieces.back().append(piece);
            } else {
                pieces.emplace_back(piece);
            }
            return true;
        });
    };
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        const std::size_t len = Decode(utf8, i, cp);
        if (len == 0) {
            flushRun(i);
            pieces.emplace_back(utf8.substr(i, 1));
            runStart = ++i;
            continue;
        }
        i += len;
    }
    flushRun(utf8.size());
    return pieces;
}

bool UserText::StandsAlone(char32_t cp) {
    return (cp >= 0x20 && cp < 0x7F) || (cp >= 0xA0 && cp < 0x300 && cp != 0xAD) || (cp >= 0x370 && cp < 0x483) ||
           (cp >= 0x48A && cp < 0x530) || (cp >= 0x621 && cp <= 0x64A) || (cp >= 0x3041 && cp <= 0x3096) ||
           (cp >= 0x309B && cp <= 0x30FF) || (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF);
}

int UserText::CharacterCount(std::string_view utf8) {
    int count = 0;
    ForEachCluster(Filter(utf8, 0), [&](std::size_t, std::size_t) {
        ++count;
        return true;
    });
    return count;
}

std::string UserText::Clean(std::string_view utf8, int maxCharacters) {
    // A character takes at most a few dozen bytes: a long text is not read past what the
    // kept characters could need.
    const std::size_t budget =
        maxCharacters > 0 ? static_cast<std::size_t>(maxCharacters) * (4 * (kMaxMarksPerCharacter + 1) + 4 * 8) : 0;
    const std::string text = Filter(utf8, budget);
    std::string out;
    int kept = 0;
    ForEachCluster(text, [&](std::size_t begin, std::size_t end) {
        if (maxCharacters > 0 && kept >= maxCharacters) return false;
        int marks = 0;
        for (std::size_t i = begin; i < end;) {
            char32_t cp = 0;
            const std::size_t len = Decode(text, i, cp);
            if (len == 0) break;  // cannot happen: text is filtered
            const bool mark = IsMark(cp);
            if (!mark || ++marks <= kMaxMarksPerCharacter) out.append(text, i, len);
            i += len;
        }
        ++kept;
        return true;
    });
    return out;
}

std::string UserText::CleanName(std::string_view utf8, int maxCharacters) {
    // Spaces and what is removed anyway, up to the first character that stays: trimmed
    // before the cut, so that leading blanks never take the place of the name.
    std::size_t start = 0;
    while (start < utf8.size()) {
        char32_t cp = 0;
        const std::size_t len = Decode(utf8, start, cp);
        if (len != 0 && !IsSpace(cp) && !IsRemoved(cp)) break;
        start += len == 0 ? 1 : len;
    }
    std::string out = Clean(utf8.substr(start), maxCharacters);
    // Then the spaces at the end, which the cut may have made the end.
    std::size_t end = out.size();
    while (end > 0) {
        std::size_t begin = end - 1;
        while (begin > 0 && (static_cast<unsigned char>(out[begin]) & 0xC0) == 0x80) --begin;
        char32_t cp = 0;
        if (Decode(out, begin, cp) == 0 || !IsSpace(cp)) break;
        end = begin;
    }
    out.resize(end);
    return out;
}

std::size_t UserText::DecodeAt(std::string_view s, std::size_t i, char32_t& cp) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = b(i);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    std::size_t len;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        if (b(i + k) < (k == 1 ? lo : 0x80) || b(i + k) > (k == 1 ? hi : 0xBF)) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    return len;
}

bool UserText::IsInvisible(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        const std::size_t len = Decode(utf8, i, cp);
        if (len == 0) {
            ++i;
            continue;
        }
        i += len;
        const auto c = static_cast<UChar32>(cp);
        if (IsControl(cp) || u_isUWhiteSpace(c) || u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
            u_charType(c) == U_FORMAT_CHAR || IsMark(cp) || u_charType(c) == U_UNASSIGNED ||
            u_charType(c) == U_PRIVATE_USE_CHAR || cp == 0x2800) {
            continue;  // U+2800, the blank Braille pattern, is a favourite empty name
        }
        return false;
    }
    return true;
}

}  // namespace engine
