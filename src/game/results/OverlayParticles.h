#pragma once
// The celebratory effect drawn over the whole screen, reached from any screen. It finds
// the scene's ParticlesPlayer and ParticlesDisplayer on first use and finds them again
// once they are destroyed (a new scene brings new ones). A scene without them gets a
// log line and no effect.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/results/ParticlesDisplayer.h"
#include "game/results/ParticlesPlayer.h"

namespace game {

class OverlayParticles {
public:
    OverlayParticles() = delete;

    static inline engine::Ref<ParticlesPlayer> player;
    static inline engine::Ref<ParticlesDisplayer> displayer;

    // Finds whichever of the two is missing among the active objects of the current scene.
    static void FindMissingComponents();

    static void ShowParticles(int count);
    static void ShowParticles(int count, engine::Vec2 position);
    static void ShowContinuousParticles();
    static void ShowContinuousParticles(engine::Vec2 position);
    static void StopContinuousParticles();
};

}  // namespace game
