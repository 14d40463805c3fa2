/*
 * Passes bursts, continuous play and stop on to the linked emitter, and does nothing while none is
 * linked.
 */
#include "game/results/ParticlesPlayer.h"

#include "engine/fx/ParticleSystem.h"

namespace game {

void ParticlesPlayer::ShowParticles(int count) {
    if (particles) particles->Emit(count);
}

void ParticlesPlayer::StartContinuousEmission() {
    if (particles) particles->Play();
}

void ParticlesPlayer::StopEmission() {
    if (particles) particles->Stop();
}

}  // namespace game
