// Sections: the clock; the upper bound; step 1, the attempts; step 2, the search; step 3,
// the fill; Run, which ties them together.
#include "game/games/g13_word_search/PlacementSearch.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Random.h"
#include "game/games/g13_word_search/SymbolGrid.h"
#include "game/games/g13_word_search/WordSearchData.h"

namespace game::wordsearch {

const char* StopReasonName(StopReason reason) {
    switch (reason) {
        case StopReason::AllPlaced: return "all_placed";
        case StopReason::Bound: return "bound";
        case StopReason::Exhausted: return "exhausted";
        case StopReason::Budget: return "budget";
    }
    return "budget";
}

namespace {

// ---- The clock ------------------------------------------------------------------------

class Deadline {
public:
    using Clock = std::chrono::steady_clock;
    Deadline(Clock::time_point start, double ms)
        : start_(start), end_(start + std::chrono::microseconds(static_cast<int64_t>(ms * 1000))) {}
    double ElapsedMs() const { return std::chrono::duration<double, std::milli>(Clock::now() - start_).count(); }
    // Reads the clock one call in 64: cheap enough for the innermost loops.
    bool Passed() {
        if (passed_) return true;
        if ((++calls_ & 63) == 0) passed_ = Clock::now() >= end_;
        return passed_;
    }
    bool PassedNow() {
        if (!passed_) passed_ = Clock::now() >= end_;
        return passed_;
    }

private:
    Clock::time_point start_, end_;
    uint32_t calls_ = 0;
    bool passed_ = false;
};

struct Kept {
    std::vector<Symbol> cells;
    std::vector<SymbolPlacement> placed;
    double atMs = 0;
};

// ---- The upper bound ------------------------------------------------------------------

bool Holds(const SymbolWord& word, const SymbolWord& part) {
    return !part.empty() && std::search(word.begin(), word.end(), part.begin(), part.end()) != word.end();
}

// ---- Step 1: the attempts -------------------------------------------------------------

// One word at a random start and direction, trying every start and direction before it
// gives up. False when it found no place or the deadline cut it short. starts is scratch.
bool PlaceAtRandom(SymbolGrid& grid, const SymbolWord& word, engine::Pcg32& random, Deadline& deadline,
                   std::vector<int>& starts, std::vector<int>& written, Line& where) {
    const int n = static_cast<int>(word.size());
    const std::vector<Symbol>& cells = grid.cells();
    starts.clear();  // cell indexes, row by row
    for (int k = 0; k < static_cast<int>(cells.size()); ++k) {
        if (cells[k] == kBlankSymbol || cells[k] == word[0]) starts.push_back(k);
    }
    static const std::vector<Direction> allDirections = DirectionList();
    while (!starts.empty()) {
        if (deadline.Passed()) return false;
        const uint32_t i = random.Below(static_cast<uint32_t>(starts.size()));
        const int start = starts[i];
        starts.erase(starts.begin() + i);
        Direction directions[8];
        uint32_t left = 8;
        std::copy(allDirections.begin(), allDirections.end(), directions);
        while (left > 0) {
            const uint32_t j = random.Below(left);
            const Direction d = directions[j];
            std::copy(directions + j + 1, directions + left, directions + j);
            --left;
            const Line line{start / grid.cols(), start % grid.cols(), d.vertical, d.horizontal};
            if (!grid.Ends(line, n) || grid.Overlap(word, line) < 0) continue;
            written.clear();
            grid.Write(word, line, written);
            // Only a cell that was blank can complete a filter word: the board held none.
            bool filtered = false;
            for (int w : written) filtered = filtered || grid.FormsFilterWordAt(w);
            if (filtered) {
                grid.Unwrite(written, 0);
                continue;
            }
            where = line;
            return true;
        }
    }
    return false;
}

// ---- Step 2: the search ---------------------------------------------------------------

class Search {
public:
    // grid: blank, with the request's filter index.
    Search(const SymbolRequest& request, const SymbolGrid& grid, const std::vector<int>& order, int upperBound,
           engine::Pcg32& random, Deadline& deadline, Kept& best)
        : request_(request),
          order_(order),
          upperBound_(upperBound),
          random_(random),
          deadline_(deadline),
          best_(best),
          grid_(grid),
          hints_(order.size()) {}

    // Runs with a step limit; true when it looked at every board (or reached the bound)
    // within it.
    bool Run(int64_t stepLimit) {
        limit_ = steps_ + stepLimit;
        cut_ = false;
        Node(0, 0);
        return !cut_;
    }
    bool ReachedBound() const { return static_cast<int>(best_.placed.size()) >= upperBound_; }
    bool DeadlinePassed() const { return deadlinePassed_; }
    int64_t steps() const { return steps_; }

private:
    using Candidate = std::pair<uint64_t, Line>;  // sort key (most cells shared first, then random), line

    void Node(std::size_t i, int placedCount) {
        if (cut_) return;
        if (++steps_ > limit_) {
            cut_ = true;
            return;
        }
        if (deadline_.Passed()) {
            cut_ = deadlinePassed_ = true;
            return;
        }
        if (placedCount > static_cast<int>(best_.placed.size())) {
            best_.cells = grid_.cells();
            best_.placed = placed_;
            best_.atMs = deadline_.ElapsedMs();
            if (ReachedBound()) return;
        }
        if (i == order_.size()) return;
        // Cells only fill up further down: a word with no place now has none below either.
        const int bestCount = static_cast<int>(best_.placed.size());
        int possible = 0;
        for (std::size_t j = i; j < order_.size() && placedCount + possible <= bestCount; ++j) {
            if (HasPlace(j)) ++possible;
            if (cut_) return;
        }
        if (placedCount + possible <= bestCount) return;

        const SymbolWord& word = request_.words[order_[i]];
        std::vector<Candidate> candidates;
        ForEachPlace(word, [&](const Line& line, int shared) {
            candidates.emplace_back((static_cast<uint64_t>(shared) << 32) | random_.Next(), line);
            return true;
        });
        if (cut_) return;
        std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.first > b.first; });
        for (const Candidate& c : candidates) {
            const std::size_t mark = written_.size();
            grid_.Write(word, c.second, written_);
            bool filtered = false;
            for (std::size_t k = mark; k < written_.size() && !filtered; ++k) filtered = grid_.FormsFilterWordAt(written_[k]);
            if (!filtered) {
                placed_.push_back({order_[i], c.second.row, c.second.col, c.second.dr, c.second.dc});
                Node(i + 1, placedCount + 1);
                placed_.pop_back();
            }
            grid_.Unwrite(written_, mark);
            if (cut_ || ReachedBound()) return;
        }
        Node(i + 1, placedCount);  // the board without this word
    }

    // Calls visit(line, shared cells) for every line where word fits, until it returns false.
    template <class Visit>
    void ForEachPlace(const SymbolWord& word, Visit&& visit) {
        static const std::vector<Direction> directions = DirectionList();
        const int n = static_cast<int>(word.size());
        for (int r = 0; r < grid_.rows(); ++r) {
            for (int c = 0; c < grid_.cols(); ++c) {
                const Symbol cell = grid_.At(r, c);
                if (cell != kBlankSymbol && cell != word[0]) continue;
                if (deadline_.Passed()) {
                    cut_ = deadlinePassed_ = true;
                    return;
                }
                for (const Direction& d : directions) {
                    const Line line{r, c, d.vertical, d.horizontal};
                    if (!grid_.Ends(line, n)) continue;
                    const int shared = grid_.Overlap(word, line);
                    if (shared >= 0 && !visit(line, shared)) return;
                }
            }
        }
    }

    // Whether word order_[j] fits somewhere (its filter words aside: an upper bound may
    // only over-count). The last place found is tried first.
    bool HasPlace(std::size_t j) {
        const SymbolWord& word = request_.words[order_[j]];
        if (hints_[j].dr != 0 || hints_[j].dc != 0) {
            if (grid_.Overlap(word, hints_[j]) >= 0) return true;
        }
        bool found = false;
        ForEachPlace(word, [&](const Line& line, int) {
            hints_[j] = line;
            found = true;
            return false;
        });
        return found;
    }

    const SymbolRequest& request_;
    const std::vector<int>& order_;
    const int upperBound_;
    engine::Pcg32& random_;
    Deadline& deadline_;
    Kept& best_;
    SymbolGrid grid_;
    std::vector<Line> hints_;
    std::vector<int> written_;
    std::vector<SymbolPlacement> placed_;
    int64_t steps_ = 0, limit_ = 0;
    bool cut_ = false, deadlinePassed_ = false;
};

// ---- Step 3: the fill -----------------------------------------------------------------

enum class FillEnd { Filled, NoSymbolLeft, Budget };

// Row by row, each blank cell takes a random filler symbol; one that completes a filter
// word is taken out of that cell's choice and another drawn.
FillEnd Fill(SymbolGrid& grid, const std::vector<Symbol>& filler, engine::Pcg32& random, Deadline& deadline) {
    std::vector<Symbol> left, refused;
    for (int r = 0; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.cols(); ++c) {
            if (grid.At(r, c) != kBlankSymbol) continue;
            if (filler.empty()) return FillEnd::NoSymbolLeft;
            if (deadline.Passed()) return FillEnd::Budget;
            // The whole filler first, without a copy: the first symbol drawn nearly always stays.
            uint32_t i = random.Below(static_cast<uint32_t>(filler.size()));
            grid.Set(r, c, filler[i]);
            if (!grid.FormsFilterWord(r, c)) continue;
            refused.assign(1, filler[i]);
            left = filler;
            left.erase(left.begin() + i);
            for (;;) {
                if (left.empty()) return FillEnd::NoSymbolLeft;
                i = random.Below(static_cast<uint32_t>(left.size()));
                const Symbol s = left[i];
                left.erase(left.begin() + i);
                // Another copy of a symbol refused here is drawn (and taken out) all the same,
                // but not checked again.
                if (std::find(refused.begin(), refused.end(), s) != refused.end()) continue;
                grid.Set(r, c, s);
                if (!grid.FormsFilterWord(r, c)) break;
                refused.push_back(s);
            }
        }
    }
    return FillEnd::Filled;
}

}  // namespace

// ---- Run ------------------------------------------------------------------------------

bool PlacementSearch::CanEverFit(const SymbolRequest& request, const SymbolWord& word) {
    if (word.empty() || static_cast<int>(word.size()) > std::max(request.rows, request.cols)) return false;
    // A filter word can only lie in a word that holds all its symbols: a mask of them
    // (each symbol's number modulo 64) rules most filter words out without a search.
    auto maskOf = [](const SymbolWord& w) {
        uint64_t m = 0;
        for (Symbol s : w) m |= uint64_t{1} << (s & 63);
        return m;
    };
    const uint64_t mask = maskOf(word);
    for (const SymbolWord& f : request.filterWords) {
        if (f.empty() || f.size() > word.size() || (maskOf(f) & ~mask) != 0) continue;
        if (Holds(word, f) || Holds(word, SymbolWord(f.rbegin(), f.rend()))) return false;
    }
    return true;
}

int PlacementSearch::UpperBound(const SymbolRequest& request) { return Bound(request, nullptr); }

int PlacementSearch::Bound(const SymbolRequest& request, std::vector<int>* fittingWords) {
    std::vector<const SymbolWord*> fitting;
    for (std::size_t w = 0; w < request.words.size(); ++w) {
        if (!CanEverFit(request, request.words[w])) continue;
        fitting.push_back(&request.words[w]);
        if (fittingWords) fittingWords->push_back(static_cast<int>(w));
    }
    // How many of the fitting words hold each symbol.
    std::vector<int> holders;
    std::vector<Symbol> seen;
    for (const SymbolWord* w : fitting) {
        seen.assign(w->begin(), w->end());
        std::sort(seen.begin(), seen.end());
        seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
        for (Symbol s : seen) {
            if (s >= holders.size()) holders.resize(s + 1, 0);
            ++holders[s];
        }
    }
    std::vector<std::size_t> alone;  // lengths of the words that share no symbol with another
    for (const SymbolWord* w : fitting) {
        if (std::all_of(w->begin(), w->end(), [&](Symbol s) { return holders[s] == 1; })) alone.push_back(w->size());
    }
    std::sort(alone.begin(), alone.end());
    const std::size_t cells = static_cast<std::size_t>(std::max(0, request.rows)) * std::max(0, request.cols);
    std::size_t used = 0, aloneFitting = 0;
    for (std::size_t n : alone) {
        if (used + n > cells) break;
        used += n;
        ++aloneFitting;
    }
    return static_cast<int>(fitting.size() - alone.size() + aloneFitting);
}

SearchResult PlacementSearch::Run(const SymbolRequest& request, uint64_t seed) {
    // The placing stops at nine tenths of the budget: the fill has the rest, which is far
    // more than it takes on any board it can be given.
    const Deadline::Clock::time_point start = Deadline::Clock::now();
    Deadline deadline(start, static_cast<double>(request.budgetMs) * 0.9);
    Deadline fillDeadline(start, static_cast<double>(request.budgetMs));
    engine::Pcg32 random(seed);
    SearchResult result;
    const int wordCount = static_cast<int>(request.words.size());
    std::vector<int> order;  // the words that can fit at all, in the request's order
    result.upperBound = Bound(request, &order);

    Kept best;
    bool haveBest = false;
    auto finish = [&](StopReason why) {
        result.stopped = static_cast<int>(best.placed.size()) == wordCount ? StopReason::AllPlaced : why;
    };
    // The attempts have a twentieth of the budget, and stop sooner when many in a row found
    // nothing better: where they are enough they take a fraction of a millisecond, and where
    // they are not, more of them rarely help.
    const double attemptsEndMs = static_cast<double>(request.budgetMs) * 0.9 / 20;
    constexpr int kAttemptsWithoutGain = 200;
    int lastGain = 0;
    bool done = false;
    SymbolGrid grid(request.rows, request.cols, request.filterWords);
    std::vector<SymbolPlacement> placed;
    std::vector<int> starts, written;
    for (;;) {
        if (result.attempts > 0 &&
            (result.attempts - lastGain >= kAttemptsWithoutGain || deadline.ElapsedMs() >= attemptsEndMs)) {
            break;
        }
        grid.Clear();
        placed.clear();
        for (int w : order) {
            Line where;
            if (PlaceAtRandom(grid, request.words[w], random, deadline, starts, written, where)) {
                placed.push_back({w, where.row, where.col, where.dr, where.dc});
            }
            if (deadline.Passed()) break;
        }
        ++result.attempts;
        if (!haveBest || placed.size() > best.placed.size()) {
            best = {grid.cells(), placed, deadline.ElapsedMs()};
            haveBest = true;
            lastGain = result.attempts;
        }
        if (static_cast<int>(best.placed.size()) >= result.upperBound) {
            finish(StopReason::Bound);
            done = true;
            break;
        }
        if (deadline.PassedNow()) {
            finish(StopReason::Budget);
            done = true;
            break;
        }
    }

    if (!done) {
        grid.Clear();
        Search search(request, grid, order, result.upperBound, random, deadline, best);
        for (int64_t limit = 64;; limit *= 2) {
            const bool complete = search.Run(limit);
            if (search.ReachedBound()) {
                finish(StopReason::Bound);
                break;
            }
            if (complete) {
                finish(StopReason::Exhausted);
                break;
            }
            if (search.DeadlinePassed() || deadline.PassedNow()) {
                finish(StopReason::Budget);
                break;
            }
        }
        result.searchSteps = search.steps();
    }

    result.bestMs = best.atMs;
    if (static_cast<int>(best.placed.size()) == wordCount) result.firstFullMs = best.atMs;
    grid.Clear();
    for (std::size_t k = 0; k < best.cells.size(); ++k) {
        grid.Set(static_cast<int>(k) / grid.cols(), static_cast<int>(k) % grid.cols(), best.cells[k]);
    }
    const FillEnd fill = Fill(grid, request.filler, random, fillDeadline);
    result.filled = fill == FillEnd::Filled;
    result.fillOverBudget = fill == FillEnd::Budget;
    result.cells = grid.cells();
    // Placements in the request's order (the search and the attempts both place in it).
    std::stable_sort(best.placed.begin(), best.placed.end(),
                     [](const SymbolPlacement& a, const SymbolPlacement& b) { return a.word < b.word; });
    result.placed = std::move(best.placed);
    result.elapsedMs = deadline.ElapsedMs();
    return result;
}

}  // namespace game::wordsearch
