/*
 * Registers the shared pulse and shake under the names an answer's animator plays them by.
 */
#include "game/core/AnswerStates.h"

#include "engine/fx/Animator.h"

namespace game::answer_states {

void Register() {
    engine::Animator::AddSharedState(kRight, engine::Animator::Pulse());
    engine::Animator::AddSharedState(kWrong, engine::Animator::Shake());
}

}  // namespace game::answer_states
