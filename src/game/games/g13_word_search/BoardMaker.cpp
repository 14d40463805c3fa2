/*
 * Serves a JSON request for word search boards. Parse checks the request and fills in defaults,
 * giving one reason at the first thing it refuses. MakeBoards then calls BoardCreator::Generate
 * once for each board and prints the result as one JSON line. The whole request is checked before
 * the first board is made, but a board that cannot be filled ends the run after the lines of
 * earlier boards have been written.
 */
#include "game/games/g13_word_search/BoardMaker.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <utility>

#include "engine/core/UserText.h"
#include "engine/platform/Resources.h"
#include "game/games/g13_word_search/BoardCreator.h"
#include "game/games/g13_word_search/CategoryWords.h"

namespace game::wordsearch {

namespace {

using json = nlohmann::ordered_json;

constexpr int kMaxSide = 200;       // a printed page holds far less; bounds the memory a request can ask for
constexpr int kMaxBoards = 100000;

enum class FillerSource { Request, Game, Words };

// These names appear as "filler" in the output, so whoever reads those lines depends on them.
const char* FillerSourceName(FillerSource s) {
    switch (s) {
        case FillerSource::Request: return "request";
        case FillerSource::Game: return "game";
        case FillerSource::Words: return "words";
    }
    return "request";
}

struct Request {
    int rows = 0, cols = 0;
    std::vector<Word> words, filterWords;
    Word filler;
    FillerSource fillerSource = FillerSource::Request;
    int64_t budgetMs = 2000;
    int boards = 1;
    uint64_t seed = 0;
};

// Blank lines are dropped. If the text cannot be loaded the list is empty, and no word is kept out
// of the boards.
std::vector<Word> GameFilterWords() {
    std::vector<Word> out;
    if (auto text = engine::Resources::LoadText("words/en/filter")) {
        for (Word& w : CategoryWords::SplitLines(*text)) {
            if (!w.empty()) out.push_back(std::move(w));
        }
    }
    return out;
}

// Line breaks are removed so that they cannot end up as filler letters. When nothing is left, or
// the text cannot be loaded, each letter from A to Z is used once.
Word GameFillerAlphabet() {
    Word w;
    if (auto text = engine::Resources::LoadText("words/en/alphabet")) w = FromUtf8(*text);
    std::erase(w, u'\n');
    std::erase(w, u'\r');
    return w.empty() ? FromUtf8("ABCDEFGHIJKLMNOPQRSTUVWXYZ") : w;
}

// The writing systems a board can mix up, by code point; 0 for digits, signs and
// anything else that belongs to none in particular.
int ScriptOf(char32_t cp) {
    struct Range {
        char32_t from, to;
        int script;
    };
    // Both ends of a range are included. The third number is an index into kNames in ScriptName,
    // so the two tables must change together. Ranges may share a number, as both Han blocks do
    // with 13.
    static constexpr Range kRanges[] = {
        {0x41, 0x5A, 1},      {0x61, 0x7A, 1},      {0xC0, 0x24F, 1},     {0x1E00, 0x1EFF, 1},  // Latin
        {0x370, 0x3FF, 2},    {0x1F00, 0x1FFF, 2},                                            // Greek
        {0x400, 0x52F, 3},                                                                    // Cyrillic
        {0x530, 0x58F, 4},    {0x590, 0x5FF, 5},                                              // Armenian, Hebrew
        {0x600, 0x6FF, 6},    {0x750, 0x77F, 6},    {0xFB50, 0xFDFF, 6},  {0xFE70, 0xFEFF, 6},  // Arabic
        {0x900, 0x97F, 7},    {0x980, 0x9FF, 8},    {0xE00, 0xE7F, 9},    {0x10A0, 0x10FF, 10},
        {0x3040, 0x309F, 11}, {0x30A0, 0x30FF, 12}, {0x3400, 0x4DBF, 13}, {0x4E00, 0x9FFF, 13},
        {0x1100, 0x11FF, 14}, {0x3130, 0x318F, 14}, {0xAC00, 0xD7AF, 14},
    };
    // The multiplication and division signs lie inside the Latin range from 0xC0 to 0x24F but are
    // not letters.
    if (cp == 0xD7 || cp == 0xF7) return 0;
    for (const Range& r : kRanges) {
        if (cp >= r.from && cp <= r.to) return r.script;
    }
    return 0;
}

const char* ScriptName(int script) {
    static constexpr const char* kNames[] = {"",       "Latin",   "Greek", "Cyrillic", "Armenian", "Hebrew", "Arabic", "Devanagari",
                                             "Bengali", "Thai",   "Georgian", "Hiragana", "Katakana", "Han", "Hangul"};
    return script >= 0 && script < static_cast<int>(std::size(kNames)) ? kNames[script] : "";
}

// Works on whole code points, by way of UTF-8. Characters of script 0 are left out, so a word made
// only of digits gives an empty set and fits any filler.
std::set<int> ScriptsOf(const Word& word) {
    std::set<int> out;
    const std::string text = ToUtf8(word);
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const std::size_t len = engine::UserText::DecodeAt(text, i, cp);
        // Nothing could be decoded here. Stepping over one byte keeps the loop from standing
        // still.
        if (len == 0) {
            ++i;
            continue;
        }
        if (int s = ScriptOf(cp)) out.insert(s);
        i += len;
    }
    return out;
}

// A word of the request whose script the filler does not have, or none.
std::optional<std::pair<const Word*, int>> WordOutsideFiller(const std::vector<Word>& words, const Word& filler) {
    // Every script of a mixed word must occur in the filler: a word with Latin and Greek letters
    // fails against a Latin one. The pointer returned leads into words, so that list must outlive
    // it.
    const std::set<int> fillerScripts = ScriptsOf(filler);
    for (const Word& w : words) {
        for (int s : ScriptsOf(w)) {
            if (!fillerScripts.count(s)) return std::make_pair(&w, s);
        }
    }
    return std::nullopt;
}

// Each letter of the words as often as it occurs in them, as the game's alphabets are made;
// scaled down to the filler's limit when they hold more (every letter kept at least once).
Word FillerFromWords(const std::vector<Word>& words) {
    // An ordered map makes the filler depend only on how often each letter occurs, not on the
    // order of the words.
    std::map<Word::value_type, std::size_t> counts;
    std::size_t total = 0;
    for (const Word& w : words) {
        for (const auto& letter : w) ++counts[letter];
        total += w.size();
    }
    Word filler;
    for (const auto& [letter, count] : counts) {
        // With 2000 letters in all and a limit of 1000, a letter that occurs 300 times is kept 150
        // times. One that occurs once would come to 0 by whole-number division, and max raises it
        // to 1.
        const std::size_t times =
            total <= static_cast<std::size_t>(kMaxFillerLetters) ? count : std::max<std::size_t>(1, count * kMaxFillerLetters / total);
        filler.insert(filler.end(), times, letter);
    }
    return filler;
}

// Reads a list of words, each once, in the order first listed; false with a reason when
// it is not one or holds more than the limits allow.
bool ReadWords(const json& j, const char* key, int maxLetters, std::vector<Word>& out, std::string& why) {
    if (!j.is_array()) {
        why = std::string("\"") + key + "\" must be a list of strings";
        return false;
    }
    std::set<Word> seen;
    std::size_t letters = 0;
    for (const json& w : j) {
        if (!w.is_string()) {
            why = std::string("\"") + key + "\" must be a list of strings";
            return false;
        }
        Word word = FromUtf8(w.get<std::string>());
        // A space is also what stands for a blank cell (BoardCreator::kBlank), so a word
        // containing one could not be told apart from unfilled cells.
        if (word.empty() || std::find(word.begin(), word.end(), u' ') != word.end()) {
            why = std::string("\"") + key + "\" holds an empty word or one with a space: \"" + w.get<std::string>() + "\"";
            return false;
        }
        // Repeats are skipped before the limits are checked, so they count towards neither the
        // words nor the letters.
        if (!seen.insert(word).second) continue;
        // Tested before the word is added: exactly kMaxRequestWords different words pass, and the
        // next one is refused.
        if (static_cast<int>(out.size()) == kMaxRequestWords) {
            why = std::string("\"") + key + "\" holds more than " + std::to_string(kMaxRequestWords) + " different words";
            return false;
        }
        letters += word.size();
        if (letters > static_cast<std::size_t>(maxLetters)) {
            why = std::string("\"") + key + "\" hold more than " + std::to_string(maxLetters) + " letters together";
            return false;
        }
        out.push_back(std::move(word));
    }
    return true;
}

// A missing key succeeds and leaves value as the caller set it, which is how the defaults work.
// Both bounds are allowed values.
bool ReadInt(const json& request, const char* key, int64_t low, int64_t high, int64_t& value, std::string& why) {
    if (!request.contains(key)) return true;
    const json& j = request[key];
    // A number such as 10.0 is refused, since it is parsed as floating point. An unsigned number
    // too large for int64_t turns negative in the conversion and fails the lower bound, as long as
    // low is 0 or more.
    if (!j.is_number_integer() || j.get<int64_t>() < low || j.get<int64_t>() > high) {
        why = std::string("\"") + key + "\" must be a whole number from " + std::to_string(low) + " to " + std::to_string(high);
        return false;
    }
    value = j.get<int64_t>();
    return true;
}

// Stops at the first check that fails. By then r may be partly filled, so it is only meant for use
// after a true result.
bool Parse(const std::string& text, Request& r, std::string& why) {
    // Checked before parsing, so an oversized request costs no parsing memory. The shift turns
    // bytes into MiB for the message: 4194304 becomes 4.
    if (text.size() > kMaxRequestBytes) {
        why = "the request is longer than " + std::to_string(kMaxRequestBytes >> 20) + " MiB";
        return false;
    }
    json request = json::parse(text, nullptr, false);  // no exceptions: a bad request is a result
    if (request.is_discarded() || !request.is_object()) {
        why = "the request is not a JSON object";
        return false;
    }
    // ReadInt accepts a missing key, so the required ones need this check of their own. It also
    // keeps request["words"] below from adding a null entry for a missing list.
    for (const char* key : {"rows", "cols", "words"}) {
        if (!request.contains(key)) {
            why = std::string("the request has no \"") + key + "\"";
            return false;
        }
    }
    int64_t rows = 0, cols = 0, budget = 2000, boards = 1;
    if (!ReadInt(request, "rows", 1, kMaxSide, rows, why) || !ReadInt(request, "cols", 1, kMaxSide, cols, why) ||
        !ReadInt(request, "time_budget_ms", 0, 3600000, budget, why) || !ReadInt(request, "boards", 1, kMaxBoards, boards, why)) {
        return false;
    }
    // The limits checked above, 200 a side and 100000 boards, fit an int, so these casts lose
    // nothing.
    r.rows = static_cast<int>(rows);
    r.cols = static_cast<int>(cols);
    r.budgetMs = budget;
    r.boards = static_cast<int>(boards);
    if (!ReadWords(request["words"], "words", kMaxWordLetters, r.words, why)) return false;
    if (r.words.empty()) {
        why = "the request has no words";
        return false;
    }
    // An empty list given here switches filtering off; only a request without the key gets the
    // game's list.
    if (request.contains("filter_words")) {
        if (!ReadWords(request["filter_words"], "filter_words", kMaxFilterLetters, r.filterWords, why)) return false;
    } else {
        r.filterWords = GameFilterWords();
    }
    if (request.contains("filler_alphabet")) {
        if (!request["filler_alphabet"].is_string()) {
            why = "\"filler_alphabet\" must be a string";
            return false;
        }
        r.filler = FromUtf8(request["filler_alphabet"].get<std::string>());
        if (r.filler.size() > static_cast<std::size_t>(kMaxFillerLetters)) {
            why = "\"filler_alphabet\" holds more than " + std::to_string(kMaxFillerLetters) + " letters";
            return false;
        }
        // A filler given in the request is never replaced, so a word in another script makes the
        // request fail. Without one, the same test chooses between the game's alphabet and the
        // words' own letters.
        if (auto outside = WordOutsideFiller(r.words, r.filler)) {
            why = "the word \"" + ToUtf8(*outside->first) + "\" is written in " + ScriptName(outside->second) +
                  ", which the filler alphabet has no letter of: give a \"filler_alphabet\" in its script, or none to "
                  "fill with the words' own letters";
            return false;
        }
        r.fillerSource = FillerSource::Request;
    } else if (WordOutsideFiller(r.words, GameFillerAlphabet())) {
        // The game's English letters round Cyrillic words would give every word away.
        r.filler = FillerFromWords(r.words);
        r.fillerSource = FillerSource::Words;
    } else {
        // Words of digits or signs alone also come here, as they have no script that the alphabet
        // could lack.
        r.filler = GameFillerAlphabet();
        r.fillerSource = FillerSource::Game;
    }
    if (request.contains("seed")) {
        // The parser stores whole numbers of 0 or more as unsigned, so the full range of uint64_t
        // is accepted, while negative numbers and fractions are refused.
        if (!request["seed"].is_number_unsigned()) {
            why = "\"seed\" must be a whole number of 0 or more";
            return false;
        }
        r.seed = request["seed"].get<uint64_t>();
    } else {
        r.seed = (static_cast<uint64_t>(std::random_device{}()) << 32) | std::random_device{}();
    }
    return true;
}

}  // namespace

int MakeBoards(const std::string& requestJson, std::ostream& out, std::ostream& err) {
    Request r;
    std::string why;
    if (!Parse(requestJson, r, why)) {
        err << "cogniflux: --make-boards: " << why << "\n";
        return 2;
    }
    for (int k = 0; k < r.boards; ++k) {
        // A new config for each board, because Generate reorders the words it is given, and r has
        // to stay as it was parsed.
        BoardConfig config;
        config.rowCount = r.rows;
        config.columnCount = r.cols;
        config.words = r.words;
        config.filterWords = r.filterWords;
        config.fillerAlphabet = r.filler;
        config.timeBudgetMs = r.budgetMs;
        BoardCreator::Report report;
        // Board k searches with seed + k: seed 7 and three boards use 7, 8 and 9, so a request for
        // one board with seed 9 starts from the same seed as the third. Generate is told to be
        // quiet because the reason for a failure is written to err below.
        std::optional<Board> board = BoardCreator::Generate(config, r.seed + static_cast<uint64_t>(k), &report, true);
        if (!board) {
            err << "cogniflux: --make-boards: "
                << (report.fillOverBudget ? "the board could not be filled within the time budget"
                                          : "every letter of the filler alphabet forms a filter word in some cell")
                << "\n";
            return 2;
        }
        // The ordered JSON type keeps keys in the order they are added, so every line has the same
        // layout.
        json line;
        line["grid"] = json::array();
        // Each row becomes one string. It can hold more code units than the board has columns, as
        // a cell may consist of several.
        for (const auto& row : board->boardCharacters) line["grid"].push_back(ToUtf8(JoinCells(row)));
        line["placed"] = json::array();
        for (const WordPlacement& p : board->wordPlacements) {
            line["placed"].push_back({{"word", ToUtf8(p.word)},
                                      {"row", p.startingPosition.row},
                                      {"col", p.startingPosition.col},
                                      {"dr", p.verticalDirection},
                                      {"dc", p.horizontalDirection}});
        }
        // Starts from the list Generate has sorted, so leftover words come out longest first.
        // Erasing by value removes just the word meant, because ReadWords let each one in only
        // once.
        std::vector<Word> unplaced = config.words;
        for (const Word& used : board->usedWords) std::erase(unplaced, used);
        line["unplaced"] = json::array();
        for (const Word& w : unplaced) line["unplaced"].push_back(ToUtf8(w));
        // The report holds -1 when no board had every word. Null in its place keeps a reader from
        // taking that for a time.
        line["first_full_ms"] = report.firstFullMs >= 0 ? json(report.firstFullMs) : json(nullptr);
        line["best_ms"] = report.bestMs;
        line["elapsed_ms"] = report.elapsedMs;
        line["stopped"] = StopReasonName(report.stopped);
        line["upper_bound"] = report.upperBound;
        line["filler"] = FillerSourceName(r.fillerSource);
        out << line.dump() << "\n";
    }
    out.flush();
    return 0;
}

}  // namespace game::wordsearch
