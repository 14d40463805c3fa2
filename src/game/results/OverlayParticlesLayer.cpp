/*
 * Builds the confetti overlay as a small tree: the displayer and player on the root, the confetti
 * emitter on its child and the sparkles below that. Moving the child therefore carries both
 * emitters, and playing or stopping the confetti takes the sparkles along as a sub-emitter.
 */
#include "game/results/OverlayParticlesLayer.h"

#include "engine/fx/ParticleSystem.h"
#include "game/core/Palette.h"
#include "game/core/UiKit.h"
#include "game/results/ParticlesDisplayer.h"
#include "game/results/ParticlesPlayer.h"

namespace game {

namespace {
constexpr engine::Color kRose = engine::Color::Hex(0xF27BA0);
constexpr engine::Color kTeal = engine::Color::Hex(0x2EC4B6);
constexpr engine::Color kGold = engine::Color::Hex(0xFFC65C);
constexpr engine::Color kLavender = engine::Color::Hex(0x8C8CF0);
}  // namespace

engine::GameObject* BuildOverlayParticles(engine::GameObject* parent) {
    engine::GameObject* overlay = ui::Fill(parent, "OverlayParticles");
    auto* displayer = overlay->AddComponent<ParticlesDisplayer>();
    auto* player = overlay->AddComponent<ParticlesPlayer>();

    // Confetti drifting down from above the screen: a steady, unhurried fall.
    engine::GameObject* image = ui::Fill(overlay, "particles");
    auto* confetti = image->AddComponent<engine::ParticleSystem>();
    confetti->shape = engine::ParticleSystem::EmitShape::TopEdge;
    confetti->look = engine::ParticleSystem::Look::Confetti;
    confetti->rateOverTime = 26;
    // Caps the live pieces: at 26 a second and at most 6 seconds of life, a steady fall needs
    // about 156, which leaves some 64 for bursts.
    confetti->maxParticles = 220;
    confetti->lifetime = {4.2f, 6.0f};
    confetti->velocityX = {-45, 45};
    // Positive y points down the screen, so the pieces fall from the start and gravity speeds them
    // up.
    confetti->velocityY = {90, 170};
    confetti->gravity = 200;
    confetti->drag = 1.0f;
    confetti->sway = 45;
    confetti->size = {12, 20};
    confetti->stripAspect = 0.45f;
    confetti->roundShare = 0.22f;
    confetti->spin = {-200, 200};
    confetti->flip = {2.0f, 5.5f};
    confetti->fadeOut = 0.25f;
    confetti->palette = {palette::primary, palette::accent, palette::correct, kRose, kTeal, kGold};

    // A few glints over the whole screen, played and stopped with the confetti.
    engine::GameObject* glints = ui::Fill(image, "sparkles");
    auto* sparkles = glints->AddComponent<engine::ParticleSystem>();
    sparkles->shape = engine::ParticleSystem::EmitShape::Rect;
    sparkles->look = engine::ParticleSystem::Look::Sparkle;
    sparkles->rateOverTime = 5;
    sparkles->maxParticles = 40;
    sparkles->lifetime = {1.0f, 1.8f};
    sparkles->velocityX = {-8, 8};
    // Mostly upward, since y grows downward: the glints hover rather than fall.
    sparkles->velocityY = {-14, 4};
    sparkles->gravity = 0;
    sparkles->drag = 0.5f;
    sparkles->sway = 0;
    sparkles->size = {22, 34};
    sparkles->spin = {-40, 40};
    sparkles->flip = {3.0f, 6.0f};
    sparkles->fadeIn = 0.3f;
    sparkles->fadeOut = 0.5f;
    sparkles->palette = {kGold, palette::accent, kLavender};
    confetti->subEmitters.push_back(sparkles);

    // Until these two links are set, calls to the player and the displayer do nothing, because
    // both check for null.
    player->particles = confetti;
    displayer->imageTransform = image->transform();
    return overlay;
}

}  // namespace game
