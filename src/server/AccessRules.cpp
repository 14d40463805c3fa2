#include "server/AccessRules.h"

#include "server/GameFolders.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <unicode/uchar.h>

namespace server {

// Every solved round of a mini-game earns its progress-bar fill (0 to 1) plus 0.5, so at
// most 1.5 points; a mode's final score is eight times the sum. The mini-games play two
// rounds each, except the word search, which plays a single board.
//
//   IQ test, normal and hard (leaderboard2, leaderboard3): nine different games, and the
//     best nine all have two rounds:                      9 x 2 x 1.5 x 8 = 216.
//   IQ test, easy (leaderboard1): eight games, drawn from a list without the picture
//     sequences; again the best eight have two rounds:    8 x 2 x 1.5 x 8 = 192.
//   Survival, any difficulty (leaderboardSurvivor1-3): every game once, all but the word
//     search with two rounds, and an extra life only skips a game, never replays one;
//     with N games                               ((N - 1) x 2 + 1) x 1.5 x 8,
//     324 for fourteen. N is the number of game folders, which the build counts; a game
//     that plays other than two rounds in survival changes the rule (the service's tests
//     measure the games' rounds against it).
//
// 1.5 and these products are exact in a 32-bit float, and a float sum of values that are
// each at most 1.5 never rounds past the exact bound, so an honest score never exceeds them.
std::optional<double> MaxScoreFor(std::string_view collection) {
    constexpr double kRound = 1.5 * 8;
    if (collection == "leaderboard1") return 8 * 2 * kRound;
    if (collection == "leaderboard2" || collection == "leaderboard3") return 9 * 2 * kRound;
    if (collection == "leaderboardSurvivor1" || collection == "leaderboardSurvivor2" ||
        collection == "leaderboardSurvivor3") {
        return ((kGameFolders - 1) * 2 + 1) * kRound;
    }
    return std::nullopt;
}

bool IsValidDeviceId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

namespace {

// Decodes one UTF-8 sequence at text[i]; false on a malformed, overlong or surrogate one.
bool NextCodePoint(std::string_view text, size_t& i, uint32_t& cp) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    if (lead < 0x80) {
        cp = lead;
        length = 1;
    } else if ((lead & 0xE0) == 0xC0) {
        cp = lead & 0x1F;
        length = 2;
    } else if ((lead & 0xF0) == 0xE0) {
        cp = lead & 0x0F;
        length = 3;
    } else if ((lead & 0xF8) == 0xF0) {
        cp = lead & 0x07;
        length = 4;
    } else {
        return false;
    }
    if (i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += length;
    return true;
}

bool IsControl(uint32_t cp) {
    // C0, DEL and C1, and the line and paragraph separators, which would break a row.
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029;
}

// What shows nothing and is dropped from a name: the default-ignorable code points (zero
// widths, joiners, the bidirectional marks, overrides and isolates, the Hangul fillers,
// variation selectors, tags ...) and the blank Braille pattern, which fonts draw empty.
bool IsDropped(uint32_t cp) {
    return u_hasBinaryProperty(static_cast<UChar32>(cp), UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
           u_hasBinaryProperty(static_cast<UChar32>(cp), UCHAR_BIDI_CONTROL) || cp == 0x2800;
}

bool IsMark(uint32_t cp) { return (U_GET_GC_MASK(static_cast<UChar32>(cp)) & U_GC_M_MASK) != 0; }

// A letter, digit, punctuation or symbol: something a reader sees.
bool IsVisible(uint32_t cp) {
    return (U_GET_GC_MASK(static_cast<UChar32>(cp)) & (U_GC_L_MASK | U_GC_N_MASK | U_GC_P_MASK | U_GC_S_MASK)) != 0;
}

bool IsTrimmedSpace(uint32_t cp) { return u_charType(static_cast<UChar32>(cp)) == U_SPACE_SEPARATOR; }

}  // namespace

std::optional<std::string> CleanName(std::string_view name, std::string& reason) {
    struct Point {
        size_t begin, end;
        uint32_t cp;
    };
    constexpr int kMarksPerBase = 2;
    std::vector<Point> points;
    int marks = 0;  // on the last kept base
    for (size_t i = 0; i < name.size();) {
        const size_t begin = i;
        uint32_t cp = 0;
        if (!NextCodePoint(name, i, cp)) {
            reason = "name is not valid UTF-8";
            return std::nullopt;
        }
        if (IsControl(cp)) {
            reason = "name contains a control character";
            return std::nullopt;
        }
        if (IsDropped(cp)) continue;
        if (IsMark(cp)) {
            // A pile of marks draws over the rows above and below.
            if (marks >= kMarksPerBase) continue;
            ++marks;
        } else {
            marks = 0;
        }
        points.push_back({begin, i, cp});
    }
    size_t first = 0, last = points.size();
    while (first < last && IsTrimmedSpace(points[first].cp)) ++first;
    while (last > first && IsTrimmedSpace(points[last - 1].cp)) --last;
    if (first == last) {
        reason = "name is empty";
        return std::nullopt;
    }
    bool visible = false;
    for (size_t k = first; k < last && !visible; ++k) visible = IsVisible(points[k].cp);
    if (!visible) {
        reason = "name shows nothing";
        return std::nullopt;
    }
    if (last - first > 20) {
        reason = "name is longer than 20 characters";
        return std::nullopt;
    }
    std::string cleaned;
    for (size_t k = first; k < last; ++k) cleaned.append(name.substr(points[k].begin, points[k].end - points[k].begin));
    return cleaned;
}

bool IsAllowedScore(std::string_view collection, double score, std::string& reason) {
    const auto max = MaxScoreFor(collection);
    if (!max) {
        reason = "unknown collection";
        return false;
    }
    if (!std::isfinite(score) || score < 0) {
        reason = "score must be a finite number from 0";
        return false;
    }
    if (score > *max) {
        char text[96];
        std::snprintf(text, sizeof text, "score is above the highest possible in this mode (%g)", *max);
        reason = text;
        return false;
    }
    return true;
}

}  // namespace server
