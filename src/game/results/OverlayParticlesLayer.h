#pragma once
#include "engine/core/GameObject.h"

namespace game {

// The screen overlay effect: a full-screen object that takes no taps, with the
// ParticlesDisplayer and the ParticlesPlayer the OverlayParticles facade looks for. Its
// emitter drops confetti in the game's colours from the top edge, with a few soft
// sparkles as a child emitter. Put it last under its parent, so that it draws on top.
engine::GameObject* BuildOverlayParticles(engine::GameObject* parent);

}  // namespace game
