// The skill profile from a table of histories and the profiles they must give (an empty
// history, one game, one skill only, a player who gets worse, the recency of rounds), and
// what the practice menu suggests from it.
#include "game/scores/SkillProfile.h"

#include <gtest/gtest.h>

#include <map>

#include "game/scores/PracticeAdvice.h"

namespace {

using game::GameDay;
using game::Skill;
using game::SkillProfile;
using game::SkillTrend;
using game::SkillWeight;
using Kind = SkillTrend::Kind;

constexpr int64_t kToday = 20500;

// Three games of the test's own: memory alone; numbers and speed; logic and space.
const std::map<int, std::vector<SkillWeight>> kWeights = {
    {0, {{Skill::Memory, 1.0f}}},
    {1, {{Skill::Numbers, 0.5f}, {Skill::Speed, 0.5f}}},
    {2, {{Skill::Logic, 0.6f}, {Skill::Space, 0.4f}}},
};

const std::vector<SkillWeight>* WeightsOf(int game) {
    const auto found = kWeights.find(game);
    return found == kWeights.end() ? nullptr : &found->second;
}

// A day of one game, age days before kToday: played, solved, and the time left summed.
GameDay Day(int age, int game, int played, int solved, float timeLeft) {
    return GameDay{kToday - age, game, solved, played, timeLeft};
}

struct Expected {
    Skill skill;
    Kind kind;
    float now;      // checked when the last 30 days have enough rounds
    int percent;    // checked for Up and Down
};

struct History {
    const char* name;
    std::vector<GameDay> days;
    std::vector<Expected> expected;  // the skills not listed have too few rounds
};

class SkillProfileTest : public ::testing::TestWithParam<History> {};

TEST_P(SkillProfileTest, GivesTheExpectedProfile) {
    const SkillProfile profile = SkillProfile::From(GetParam().days, kToday, WeightsOf);
    for (Skill skill : game::kSkills) {
        const SkillTrend& t = profile.Of(skill);
        const Expected* e = nullptr;
        for (const Expected& candidate : GetParam().expected) {
            if (candidate.skill == skill) e = &candidate;
        }
        if (!e) {
            EXPECT_EQ(t.kind, Kind::TooFew) << "skill " << game::SkillIndex(skill);
            EXPECT_FALSE(t.now.enough);
            EXPECT_EQ(t.now.score, 0) << "no number without enough rounds";
            continue;
        }
        EXPECT_EQ(t.kind, e->kind) << "skill " << game::SkillIndex(skill);
        if (t.now.enough) {
            EXPECT_NEAR(t.now.score, e->now, 0.01) << "skill " << game::SkillIndex(skill);
        }
        if (e->kind == Kind::Up || e->kind == Kind::Down) {
            EXPECT_EQ(t.percent, e->percent);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Histories, SkillProfileTest,
    ::testing::Values(
        History{"empty", {}, {}},
        // Twelve rounds today, nine solved with half their time left: each of the two skills
        // counts them by its share (six rounds each). 100 x 0.75 x (0.75 + 0.25 x 0.5).
        History{"oneGame",
                {Day(0, 1, 12, 9, 4.5f)},
                {{Skill::Numbers, Kind::NoBase, 65.625f, 0}, {Skill::Speed, Kind::NoBase, 65.625f, 0}}},
        // Five rounds are enough, four are not; a game the catalogue does not know counts
        // for nothing.
        History{"oneSkillOnly",
                {Day(0, 0, 3, 2, 2.0f), Day(0, 0, 2, 2, 2.0f), Day(0, 2, 4, 4, 4.0f), Day(0, 7, 50, 50, 50)},
                {{Skill::Memory, Kind::NoBase, 100.0f * 0.8f * 1.0f, 0}}},
        History{"fourRoundsAreTooFew", {Day(0, 0, 4, 4, 4.0f)}, {}},
        // All solved with most of the time left the month before; half, late, now.
        History{"getsWorse",
                {Day(40, 0, 10, 10, 8.0f), Day(2, 0, 10, 5, 1.0f)},
                {{Skill::Memory, Kind::Down, 40.0f, 58}}},
        History{"getsBetter",
                {Day(35, 2, 10, 5, 0.0f), Day(0, 2, 10, 10, 0.0f)},
                {{Skill::Logic, Kind::Up, 75.0f, 100}}},
        History{"holdsSteady",
                {Day(31, 0, 10, 8, 0.0f), Day(1, 0, 200, 161, 0.0f)},
                {{Skill::Memory, Kind::Steady, 100.0f * 161 / 200 * 0.75f, 0}}},
        // A round fifteen days old counts half as much as one of today: six solved today and
        // six missed then give 6 / (6 + 3), not a half.
        History{"recentRoundsWeighMore",
                {Day(0, 0, 6, 6, 3.0f), Day(15, 0, 6, 0, 0.0f)},
                {{Skill::Memory, Kind::NoBase, 100.0f * 6 / 9 * 0.875f, 0}}},
        // Days in the future and days older than both windows are left out.
        History{"outsideTheWindows", {Day(-1, 0, 10, 10, 10), Day(60, 0, 10, 10, 10)}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SkillProfileWeakestTest, IsTheLowestScoreWithEnoughRounds) {
    // Memory low but with too few rounds; logic lower than numbers.
    const std::vector<GameDay> days = {Day(0, 0, 4, 0, 0), Day(0, 1, 20, 18, 0), Day(0, 2, 20, 10, 0)};
    const SkillProfile profile = SkillProfile::From(days, kToday, WeightsOf);
    ASSERT_TRUE(profile.Weakest().has_value());
    EXPECT_EQ(*profile.Weakest(), Skill::Logic);
    EXPECT_FALSE(SkillProfile::From({}, kToday, WeightsOf).Weakest().has_value());
}

TEST(PracticeAdviceTest, SuggestsTheGameThatTrainsTheWeakestSkillMostAndMarksGamesNotPlayedForTwoWeeks) {
    // Space is weakest; games 2 and 3 both train it most (0.6): game 3 was played longer ago.
    const std::map<int, std::vector<SkillWeight>> weights = {
        {1, {{Skill::Numbers, 1.0f}}},
        {2, {{Skill::Space, 0.6f}, {Skill::Logic, 0.4f}}},
        {3, {{Skill::Space, 0.6f}, {Skill::Attention, 0.4f}}},
        {4, {{Skill::Space, 0.3f}, {Skill::Speed, 0.7f}}},
    };
    auto of = [&](int game) -> const std::vector<SkillWeight>* {
        const auto found = weights.find(game);
        return found == weights.end() ? nullptr : &found->second;
    };
    const std::vector<GameDay> days = {Day(0, 1, 10, 10, 5), Day(0, 2, 10, 2, 0), Day(20, 3, 10, 2, 0)};
    const SkillProfile profile = SkillProfile::From(days, kToday, of);
    ASSERT_EQ(profile.Weakest(), Skill::Space);
    const std::vector<std::pair<int, int64_t>> lastPlayed = {{1, kToday}, {2, kToday}, {3, kToday - 20}, {4, kToday - 13}};
    const game::PracticeAdvice advice = game::PracticeAdvice::From(profile, lastPlayed, kToday, {1, 2, 3, 4, 5}, of);
    EXPECT_EQ(advice.weakest, Skill::Space);
    EXPECT_EQ(advice.suggestedGame, 3);
    EXPECT_EQ(advice.newForYou, (std::vector<int>{3, 5})) << "20 days ago and never; 13 days ago is not new";

    const game::PracticeAdvice none = game::PracticeAdvice::From(SkillProfile::From({}, kToday, of), {}, kToday, {1, 2}, of);
    EXPECT_FALSE(none.suggestedGame.has_value()) << "nothing to suggest before a skill has enough rounds";
    EXPECT_EQ(none.newForYou, (std::vector<int>{1, 2}));
}

}  // namespace
