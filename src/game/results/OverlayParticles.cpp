/*
 * Starts and stops the overlay effect through two scene components: the displayer places it and
 * the player emits it. Every public effect call passes through Ready first, which looks up
 * whichever reference is empty and, if one still is, logs a warning and lets the call do nothing.
 */
#include "game/results/OverlayParticles.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace game {
namespace {

// Both components are needed; a scene that lacks one is told about in one line.
bool Ready(const char* operation) {
    OverlayParticles::FindMissingComponents();
    if (OverlayParticles::player && OverlayParticles::displayer) return true;
    // With both absent the line names "ParticlesPlayer and ParticlesDisplayer"; with one absent,
    // just that one.
    std::string missing;
    if (!OverlayParticles::player) missing = "ParticlesPlayer";
    if (!OverlayParticles::displayer) missing += missing.empty() ? "ParticlesDisplayer" : " and ParticlesDisplayer";
    engine::Log::Warning(std::string("OverlayParticles: no active ") + missing + " in the scene; " + operation +
                         " does nothing");
    return false;
}

}  // namespace

void OverlayParticles::FindMissingComponents() {
    if (!player) player = engine::FindObjectOfType<ParticlesPlayer>();
    if (!displayer) displayer = engine::FindObjectOfType<ParticlesDisplayer>();
}

void OverlayParticles::ShowParticles(int count) {
    if (!Ready("ShowParticles")) return;
    // ResetPosition leaves the element where it is, so this burst appears wherever the last
    // MoveToPosition put it.
    displayer->ResetPosition();
    player->ShowParticles(count);
}

void OverlayParticles::ShowParticles(int count, engine::Vec2 position) {
    if (!Ready("ShowParticles")) return;
    // Moved before the burst, so that the particles start at the new place.
    displayer->MoveToPosition(position);
    player->ShowParticles(count);
}

void OverlayParticles::ShowContinuousParticles() {
    if (!Ready("ShowContinuousParticles")) return;
    displayer->ResetPosition();
    player->StartContinuousEmission();
}

void OverlayParticles::ShowContinuousParticles(engine::Vec2 position) {
    if (!Ready("ShowContinuousParticles")) return;
    displayer->MoveToPosition(position);
    player->StartContinuousEmission();
}

void OverlayParticles::StopContinuousParticles() {
    if (!Ready("StopContinuousParticles")) return;
    player->StopEmission();
    displayer->ResetPosition();
}

}  // namespace game
