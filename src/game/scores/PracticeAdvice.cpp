/*
 * Picks practice games from a skill profile and the day each game was last played. From works
 * purely on its arguments, and Load supplies them from the stored history and the game catalogue.
 * The list of new games is filled before the weakest skill is looked up, so it is there even when
 * no skill can be named yet.
 */
#include "game/scores/PracticeAdvice.h"

#include <map>

#include "game/core/GameCatalogue.h"

namespace game {

PracticeAdvice PracticeAdvice::From(const SkillProfile& profile, const std::vector<std::pair<int, int64_t>>& lastPlayed,
                                    int64_t today, const std::vector<int>& games, const SkillProfile::WeightsOf& weights) {
    const std::map<int, int64_t> last(lastPlayed.begin(), lastPlayed.end());
    auto lastDay = [&](int game) {
        const auto found = last.find(game);
        return found == last.end() ? INT64_MIN : found->second;
    };
    PracticeAdvice advice;
    for (int game : games) {
        // INT64_MIN marks a game never played. It is tested first because subtracting it from
        // today would overflow.
        const int64_t day = lastDay(game);
        if (day == INT64_MIN || today - day >= kNewAfterDays) advice.newForYou.push_back(game);
    }
    const std::optional<Skill> weakest = profile.Weakest();
    if (!weakest) return advice;
    advice.weakest = *weakest;
    float best = 0;
    for (int game : games) {
        const std::vector<SkillWeight>* trained = weights ? weights(game) : nullptr;
        if (!trained) continue;
        for (const SkillWeight& s : *trained) {
            if (s.skill != *weakest || s.weight <= 0) continue;
            // Weights within 1e-6 count as equal; the earlier last day then wins, so a game never
            // played beats any played one.
            const bool better = !advice.suggestedGame || s.weight > best + 1e-6f ||
                                (s.weight > best - 1e-6f && lastDay(game) < lastDay(*advice.suggestedGame));
            if (better) {
                advice.suggestedGame = game;
                best = s.weight;
            }
        }
    }
    return advice;
}

PracticeAdvice PracticeAdvice::Load() {
    return From(SkillProfile::Load(), RunHistory::LastPlayedDays(), SkillProfile::Today(), GameCatalogue::Available(),
                [](int game) -> const std::vector<SkillWeight>* {
                    const GameInfo* info = GameCatalogue::Info(game);
                    return info ? &info->skills : nullptr;
                });
}

}  // namespace game
