/*
 * Folds the history's per-game day totals into two sets of weighted sums per skill, one for each
 * window, then turns each set into a score and each pair of scores into a trend. From does this
 * from its arguments alone, without reading the clock or the stored history; Load feeds it both,
 * with the catalogue's skill shares. Weakest then only compares the finished scores.
 */
#include "game/scores/SkillProfile.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "game/core/GameCatalogue.h"

namespace game {

namespace {

struct Sums {
    double solved = 0, played = 0, timeLeft = 0, rounds = 0;
};

SkillScore ScoreOf(const Sums& s) {
    SkillScore out;
    out.rounds = static_cast<float>(s.rounds);
    // The small tolerance lets fractional shares whose sum lands just under 5 through rounding
    // still count as 5; played > 0 guards the division below.
    out.enough = s.rounds + 1e-6 >= SkillProfile::kMinRounds && s.played > 0;
    if (!out.enough) return out;
    const double rate = s.solved / s.played;
    const double speed = s.solved > 0 ? std::clamp(s.timeLeft / s.solved, 0.0, 1.0) : 0.0;
    out.score = static_cast<float>(100.0 * rate * (0.75 + 0.25 * speed));
    return out;
}

}  // namespace

SkillProfile SkillProfile::From(const std::vector<GameDay>& days, int64_t today, const WeightsOf& weights) {
    std::array<Sums, kSkillCount> now{}, before{};
    for (const GameDay& d : days) {
        const int64_t age = today - d.day;
        if (age < 0 || age >= 2 * kWindowDays || d.played <= 0) continue;
        const std::vector<SkillWeight>* trained = weights ? weights(d.game) : nullptr;
        if (!trained) continue;
        std::array<Sums, kSkillCount>& window = age < kWindowDays ? now : before;
        // The modulo restarts the decay in the older window, so both are weighted alike: age 45
        // gives 15 and r = 0.5, just as age 15 does.
        const double r = std::pow(0.5, static_cast<double>(age % kWindowDays) / kHalfLifeDays);
        for (const SkillWeight& s : *trained) {
            Sums& sums = window[SkillIndex(s.skill)];
            const double w = s.weight * r;
            sums.solved += w * d.solved;
            sums.played += w * d.played;
            sums.timeLeft += w * d.timeLeft;
            sums.rounds += s.weight * d.played;
        }
    }
    SkillProfile profile;
    for (Skill skill : kSkills) {
        SkillTrend& t = profile.skills_[SkillIndex(skill)];
        t.skill = skill;
        t.now = ScoreOf(now[SkillIndex(skill)]);
        t.before = ScoreOf(before[SkillIndex(skill)]);
        if (!t.now.enough) {
            t.kind = SkillTrend::Kind::TooFew;
        } else if (!t.before.enough || t.before.score < 1) {
            // A base under 1 would divide by zero or inflate the percentage: 0.5 to 50 would read
            // as 9900.
            t.kind = SkillTrend::Kind::NoBase;
        } else {
            const double change = 100.0 * (t.now.score - t.before.score) / t.before.score;
            // From 60 to 75 is a change of 25, so Up; from 50 to 50.4 is 0.8, so Steady with
            // percent 0.
            t.kind = change >= 1 ? SkillTrend::Kind::Up : change <= -1 ? SkillTrend::Kind::Down : SkillTrend::Kind::Steady;
            t.percent = t.kind == SkillTrend::Kind::Steady ? 0 : static_cast<int>(std::lround(std::abs(change)));
        }
    }
    return profile;
}

int64_t SkillProfile::Today() {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    return seconds / 86400;
}

SkillProfile SkillProfile::Load() {
    const int64_t today = Today();
    // today - 59 is the oldest day From accepts, at age 59.
    return From(RunHistory::GameDays(today - 2 * kWindowDays + 1), today, [](int game) -> const std::vector<SkillWeight>* {
        const GameInfo* info = GameCatalogue::Info(game);
        return info ? &info->skills : nullptr;
    });
}

std::optional<Skill> SkillProfile::Weakest() const {
    std::optional<Skill> weakest;
    float lowest = 0;
    for (const SkillTrend& t : skills_) {
        // Without this skip, a skill with too few rounds would win with its default score of 0.
        if (!t.now.enough) continue;
        if (!weakest || t.now.score < lowest) {
            weakest = t.skill;
            lowest = t.now.score;
        }
    }
    return weakest;
}

}  // namespace game
