#pragma once
// What the practice menu suggests: the game that trains the player's weakest skill the
// most (of games that train it as much, the one played longest ago), and the games not
// played for two weeks, which it marks "new for you".
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "game/scores/SkillProfile.h"

namespace game {

struct PracticeAdvice {
    static constexpr int kNewAfterDays = 14;

    std::optional<int> suggestedGame;  // none until a skill has enough rounds
    Skill weakest = Skill::Memory;     // the skill it is suggested for
    std::vector<int> newForYou;        // never played, or last played 14 days ago or more

    // lastPlayed: the last day each game was played on (RunHistory::LastPlayedDays).
    static PracticeAdvice From(const SkillProfile& profile, const std::vector<std::pair<int, int64_t>>& lastPlayed,
                               int64_t today, const std::vector<int>& games, const SkillProfile::WeightsOf& weights);
    // From the history and the catalogue's games.
    static PracticeAdvice Load();
};

}  // namespace game
