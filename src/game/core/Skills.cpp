/*
 * Maps each skill to its two localisation keys through tables indexed by the enum's value.
 */
#include "game/core/Skills.h"

namespace game {

const char* SkillNameKey(Skill skill) {
    // The order must be that of the Skill enum, here and in SkillWeakKey: a skill inserted in the
    // enum alone would shift the keys of those after it.
    static constexpr const char* kKeys[kSkillCount] = {"skill_memory",  "skill_logic", "skill_attention", "skill_speed",
                                                       "skill_numbers", "skill_space", "skill_words"};
    return kKeys[SkillIndex(skill)];
}

const char* SkillWeakKey(Skill skill) {
    static constexpr const char* kKeys[kSkillCount] = {"skill_weak_memory",  "skill_weak_logic", "skill_weak_attention",
                                                       "skill_weak_speed",   "skill_weak_numbers", "skill_weak_space",
                                                       "skill_weak_words"};
    return kKeys[SkillIndex(skill)];
}

}  // namespace game
