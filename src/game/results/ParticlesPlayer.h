#pragma once
// Owns the emitter of the screen overlay effect: a burst of particles, or continuous
// emission (child emitters included) until stopped.
#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class ParticlesPlayer : public engine::Component {
public:
    engine::ParticleSystem* particles = nullptr;  // set up with the scene

    void ShowParticles(int count);
    void StartContinuousEmission();
    // Particles already emitted live out their life.
    void StopEmission();
};

}  // namespace game
