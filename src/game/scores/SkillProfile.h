#pragma once
// What the player is good at: a score from 0 to 100 for each of the seven skills, over the
// last 30 days and over the 30 days before them, read from the history's days (every
// mode, practice included).
//
// The formula. A round is one repetition of a game; each game trains its skills with
// shares w that add up to 1 (GameInfo::skills). For a skill and a window of 30 days, every
// round of a game that trains it counts with the weight
//     w x r,    r = 0.5 ^ (age / 15),
// age being the round's day counted back from the window's newest day (0 to 29): a round
// two weeks old counts about half as much as one of today. With
//     A = the weighted solved rounds,  P = the weighted played rounds,
//     T = the weighted shares of time left on the solved rounds (0 to 1 each),
// the skill's score is
//     100 x (A / P) x (0.75 + 0.25 x T / A),
// the solve rate, of which a quarter depends on how much time the solved rounds left: a
// player who solves everything at the last moment scores 75, at once 100. A window counts
// only with at least 5 rounds of the skill (each counted by its share w, without r);
// fewer say "too few rounds" instead of a number. The trend is the change from the window
// before to the last one in percent of the one before, rounded; under 1 % either way it
// is steady.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "game/core/Skills.h"
#include "game/scores/RunHistory.h"

namespace game {

struct SkillScore {
    bool enough = false;  // rounds >= kMinRounds
    float score = 0;      // 0 to 100; 0 when not enough
    float rounds = 0;     // the rounds that count, each by the skill's share of its game
};

struct SkillTrend {
    enum class Kind { TooFew, NoBase, Up, Down, Steady };
    Skill skill = Skill::Memory;
    SkillScore now;     // the last 30 days
    SkillScore before;  // the 30 days before them
    Kind kind = Kind::TooFew;
    int percent = 0;    // the change, for Up and Down (positive either way)
};

class SkillProfile {
public:
    static constexpr int kWindowDays = 30;
    static constexpr float kHalfLifeDays = 15;
    static constexpr float kMinRounds = 5;

    // The skills a game trains; nullptr or empty for a game that trains none.
    using WeightsOf = std::function<const std::vector<SkillWeight>*(int game)>;

    // From the days of the history up to today (days since 1970); days after today or
    // older than both windows are left out.
    static SkillProfile From(const std::vector<GameDay>& days, int64_t today, const WeightsOf& weights);
    // From the history and the catalogue, today being the current UTC day.
    static SkillProfile Load();
    static int64_t Today();

    const std::array<SkillTrend, kSkillCount>& Skills() const { return skills_; }
    const SkillTrend& Of(Skill skill) const { return skills_[SkillIndex(skill)]; }
    // The skill with the lowest score over the last 30 days, among those with enough rounds.
    std::optional<Skill> Weakest() const;

private:
    std::array<SkillTrend, kSkillCount> skills_{};
};

}  // namespace game
