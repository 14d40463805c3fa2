#pragma once
// The skills a game trains, from a small fixed set, each with the share of the game that
// trains it (a game's shares add up to 1): what the skill profile is made of.
#include <array>

namespace game {

enum class Skill { Memory, Logic, Attention, Speed, Numbers, Space, Words };
inline constexpr int kSkillCount = 7;
inline constexpr std::array<Skill, kSkillCount> kSkills{Skill::Memory,  Skill::Logic, Skill::Attention, Skill::Speed,
                                                        Skill::Numbers, Skill::Space, Skill::Words};

struct SkillWeight {
    Skill skill = Skill::Memory;
    float weight = 0;
};

// Localisation keys: the skill's name ("skill_memory") and the clause saying it is the
// player's lowest ("skill_weak_memory"), written whole in each language so that nothing
// has to agree with an inserted word.
const char* SkillNameKey(Skill skill);
const char* SkillWeakKey(Skill skill);
inline int SkillIndex(Skill skill) { return static_cast<int>(skill); }

}  // namespace game
