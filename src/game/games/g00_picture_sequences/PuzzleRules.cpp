#include "game/games/g00_picture_sequences/PuzzleRules.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace game {

using namespace content;
namespace {

// How one attribute behaves along a sequence.
enum class Rule : uint8_t {
    Constant,  // the same in every cell
    Step,      // changes by one fixed, non-zero amount from cell to cell
    Periodic,  // repeats with the shortest period the shown cells reveal
};

using RuleSet = std::array<Rule, kAttributeCount>;

RuleSet SequenceRules(PuzzleFamily family) {
    RuleSet rules;
    rules.fill(Rule::Constant);
    auto set = [&](Attribute a, Rule r) { rules[static_cast<int>(a)] = r; };
    switch (family) {
        case PuzzleFamily::Rotation: set(Attribute::Rotation, Rule::Step); break;
        case PuzzleFamily::Count: set(Attribute::Count, Rule::Step); break;
        case PuzzleFamily::Size: set(Attribute::Size, Rule::Step); break;
        case PuzzleFamily::Position: set(Attribute::Position, Rule::Step); break;
        case PuzzleFamily::Cycle: rules.fill(Rule::Periodic); break;
        case PuzzleFamily::RotationColour:
            set(Attribute::Rotation, Rule::Step);
            set(Attribute::Colour, Rule::Periodic);
            break;
        case PuzzleFamily::Matrix: break;
    }
    return rules;
}

int PositiveModulo(int value, int modulus) {
    int r = value % modulus;
    return r < 0 ? r + modulus : r;
}

// The values of one attribute along cells + candidate (the candidate last).
bool FollowsRule(Rule rule, Attribute attribute, const std::vector<Figure>& seq) {
    const size_t n = seq.size();
    std::vector<int> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = AttributeValue(seq[i], attribute);

    switch (rule) {
        case Rule::Constant:
            return std::all_of(v.begin(), v.end(), [&](int x) { return x == v[0]; });

        case Rule::Step: {
            // Two shown steps at least, so the step is seen, not guessed.
            if (n < 4) return false;
            int modulus = 0;
            if (attribute == Attribute::Rotation) {
                // The shape is constant in every family that turns, so its symmetry holds throughout.
                modulus = SymmetryDegrees(seq[0].shape);
                for (size_t i = 0; i < n; ++i) v[i] = PositiveModulo(seq[i].rotation, modulus);
            } else if (attribute == Attribute::Position) {
                modulus = kPositionCount;
                if (std::any_of(v.begin(), v.end(), [](int x) { return x < 0 || x >= kPositionCount; })) return false;
            }
            auto diff = [&](size_t i) { return modulus ? PositiveModulo(v[i + 1] - v[i], modulus) : v[i + 1] - v[i]; };
            int step = diff(0);
            if (step == 0) return false;
            for (size_t i = 1; i + 1 < n; ++i)
                if (diff(i) != step) return false;
            return true;
        }

        case Rule::Periodic: {
            const size_t shown = n - 1;
            for (size_t period = 1; period < shown; ++period) {
                bool repeats = true;
                for (size_t i = period; i < shown && repeats; ++i) repeats = v[i] == v[i - period];
                if (repeats) return v[shown] == v[shown - period];
            }
            return false;  // no repetition shown: the cycle would be a guess
        }
    }
    return false;
}

bool FitsSequence(const Puzzle& puzzle, const Figure& candidate) {
    if (puzzle.cells.empty()) return false;
    std::vector<Figure> seq = puzzle.cells;
    seq.push_back(candidate);
    RuleSet rules = SequenceRules(puzzle.family);
    for (int a = 0; a < kAttributeCount; ++a)
        if (!FollowsRule(rules[a], static_cast<Attribute>(a), seq)) return false;
    return true;
}

// The value the bottom-right cell must take for one attribute, from the eight shown cells.
// Each pattern that the shown cells obey proposes a value; they must agree.
std::optional<int> MatrixPrediction(const std::array<int, 8>& g, Attribute attribute) {
    std::vector<int> proposals;

    if (std::all_of(g.begin(), g.end(), [&](int x) { return x == g[0]; })) proposals.push_back(g[0]);
    // Each row constant.
    if (g[0] == g[1] && g[1] == g[2] && g[3] == g[4] && g[4] == g[5] && g[6] == g[7]) proposals.push_back(g[6]);
    // Each column constant.
    if (g[0] == g[3] && g[3] == g[6] && g[1] == g[4] && g[4] == g[7] && g[2] == g[5]) proposals.push_back(g[2]);
    // Latin square: every row and column holds each of three values once.
    {
        auto distinct3 = [](int a, int b, int c) { return a != b && b != c && a != c; };
        std::array<int, 3> row0{g[0], g[1], g[2]}, row1{g[3], g[4], g[5]};
        std::sort(row0.begin(), row0.end());
        std::sort(row1.begin(), row1.end());
        auto inSet = [&](int x) { return std::find(row0.begin(), row0.end(), x) != row0.end(); };
        if (distinct3(g[0], g[1], g[2]) && row0 == row1 && distinct3(g[0], g[3], g[6]) &&
            distinct3(g[1], g[4], g[7]) && g[2] != g[5] && g[6] != g[7] && inSet(g[6]) && inSet(g[7])) {
            int byRow = row0[0] + row0[1] + row0[2] - g[6] - g[7];
            int byColumn = row0[0] + row0[1] + row0[2] - g[2] - g[5];
            if (byRow == byColumn) proposals.push_back(byRow);
        }
    }
    // Numbers may also climb along every row by one common step.
    if (attribute == Attribute::Count || attribute == Attribute::Size) {
        int step = g[1] - g[0];
        if (step != 0 && g[2] - g[1] == step && g[4] - g[3] == step && g[5] - g[4] == step && g[7] - g[6] == step)
            proposals.push_back(g[7] + step);
    }

    if (proposals.empty()) return std::nullopt;
    for (int p : proposals)
        if (p != proposals[0]) return std::nullopt;
    return proposals[0];
}

bool FitsMatrix(const Puzzle& puzzle, const Figure& candidate) {
    if (puzzle.cells.size() != kMatrixSide * kMatrixSide - 1) return false;
    for (int a = 0; a < kAttributeCount; ++a) {
        auto attribute = static_cast<Attribute>(a);
        std::array<int, 8> g;
        for (int i = 0; i < 8; ++i) g[i] = AttributeValue(puzzle.cells[i], attribute);
        std::optional<int> predicted = MatrixPrediction(g, attribute);
        if (!predicted || *predicted != AttributeValue(candidate, attribute)) return false;
    }
    return true;
}

}  // namespace

bool Fits(const Puzzle& puzzle, const Figure& candidate) {
    if (puzzle.family == PuzzleFamily::Matrix) return FitsMatrix(puzzle, candidate);
    return FitsSequence(puzzle, candidate);
}

}  // namespace game
