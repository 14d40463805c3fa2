#include "game/games/g13_word_search/BoardMaker.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <random>

#include "engine/platform/Resources.h"
#include "game/games/g13_word_search/BoardCreator.h"
#include "game/games/g13_word_search/CategoryWords.h"

namespace game::wordsearch {

namespace {

using json = nlohmann::ordered_json;

constexpr int kMaxSide = 200;       // a printed page holds far less; bounds the memory a request can ask for
constexpr int kMaxBoards = 100000;

struct Request {
    int rows = 0, cols = 0;
    std::vector<Word> words, filterWords;
    Word filler;
    int64_t budgetMs = 2000;
    int boards = 1;
    uint64_t seed = 0;
};

std::vector<Word> GameFilterWords() {
    std::vector<Word> out;
    if (auto text = engine::Resources::LoadText("words/en/filter")) {
        for (Word& w : CategoryWords::SplitLines(*text)) {
            if (!w.empty()) out.push_back(std::move(w));
        }
    }
    return out;
}

Word GameFillerAlphabet() {
    Word w;
    if (auto text = engine::Resources::LoadText("words/en/alphabet")) w = FromUtf8(*text);
    std::erase(w, u'\n');
    std::erase(w, u'\r');
    return w.empty() ? Word(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ") : w;
}

// Reads a list of words; empty with a reason when it is not one.
bool ReadWords(const json& j, const char* key, std::vector<Word>& out, std::string& why) {
    if (!j.is_array()) {
        why = std::string("\"") + key + "\" must be a list of strings";
        return false;
    }
    for (const json& w : j) {
        if (!w.is_string()) {
            why = std::string("\"") + key + "\" must be a list of strings";
            return false;
        }
        Word word = FromUtf8(w.get<std::string>());
        if (word.empty() || word.find(u' ') != Word::npos) {
            why = std::string("\"") + key + "\" holds an empty word or one with a space: \"" + w.get<std::string>() + "\"";
            return false;
        }
        out.push_back(std::move(word));
    }
    return true;
}

bool ReadInt(const json& request, const char* key, int64_t low, int64_t high, int64_t& value, std::string& why) {
    if (!request.contains(key)) return true;
    const json& j = request[key];
    if (!j.is_number_integer() || j.get<int64_t>() < low || j.get<int64_t>() > high) {
        why = std::string("\"") + key + "\" must be a whole number from " + std::to_string(low) + " to " + std::to_string(high);
        return false;
    }
    value = j.get<int64_t>();
    return true;
}

bool Parse(const std::string& text, Request& r, std::string& why) {
    json request = json::parse(text, nullptr, false);  // no exceptions: a bad request is a result
    if (request.is_discarded() || !request.is_object()) {
        why = "the request is not a JSON object";
        return false;
    }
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
    r.rows = static_cast<int>(rows);
    r.cols = static_cast<int>(cols);
    r.budgetMs = budget;
    r.boards = static_cast<int>(boards);
    if (!ReadWords(request["words"], "words", r.words, why)) return false;
    if (r.words.empty()) {
        why = "the request has no words";
        return false;
    }
    if (request.contains("filter_words")) {
        if (!ReadWords(request["filter_words"], "filter_words", r.filterWords, why)) return false;
    } else {
        r.filterWords = GameFilterWords();
    }
    if (request.contains("filler_alphabet")) {
        if (!request["filler_alphabet"].is_string()) {
            why = "\"filler_alphabet\" must be a string";
            return false;
        }
        r.filler = FromUtf8(request["filler_alphabet"].get<std::string>());
    } else {
        r.filler = GameFillerAlphabet();
    }
    if (request.contains("seed")) {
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
        BoardConfig config;
        config.rowCount = r.rows;
        config.columnCount = r.cols;
        config.words = r.words;
        config.filterWords = r.filterWords;
        config.fillerAlphabet = r.filler;
        config.timeBudgetMs = r.budgetMs;
        BoardCreator::Timing timing;
        std::optional<Board> board = BoardCreator::Generate(config, r.seed + static_cast<uint64_t>(k), &timing);
        if (!board) {
            err << "cogniflux: --make-boards: every letter of the filler alphabet forms a filter word in some cell\n";
            return 2;
        }
        json line;
        line["grid"] = json::array();
        for (const auto& row : board->boardCharacters) line["grid"].push_back(ToUtf8(JoinCells(row)));
        line["placed"] = json::array();
        for (const WordPlacement& p : board->wordPlacements) {
            line["placed"].push_back({{"word", ToUtf8(p.word)},
                                      {"row", p.startingPosition.row},
                                      {"col", p.startingPosition.col},
                                      {"dr", p.verticalDirection},
                                      {"dc", p.horizontalDirection}});
        }
        // The asked-for words the board has not, each as often as it is missing.
        std::vector<Word> unplaced = config.words;
        for (const Word& used : board->usedWords) {
            if (auto it = std::find(unplaced.begin(), unplaced.end(), used); it != unplaced.end()) unplaced.erase(it);
        }
        line["unplaced"] = json::array();
        for (const Word& w : unplaced) line["unplaced"].push_back(ToUtf8(w));
        line["first_full_ms"] = timing.firstFullMs >= 0 ? json(timing.firstFullMs) : json(nullptr);
        line["best_ms"] = timing.bestMs;
        out << line.dump() << "\n";
    }
    out.flush();
    return 0;
}

}  // namespace game::wordsearch
