#pragma once
// A small particle emitter drawn on the canvas in hierarchy order: paper confetti that
// tumbles down, or soft sparkles that glow and fade. Particles live in the emitter's own
// rectangle (they move with it) and are simulated in scaled game time, so a help layer
// (time scale 0) freezes them. The emitter draws with a few triangles per particle in
// one batch and asks for redraws only while particles are alive.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/ui/Graphic.h"

namespace engine {

class ParticleSystem : public Graphic {
public:
    // Where new particles appear: spread along a line just above the rectangle's top
    // edge (confetti falling in from above), or anywhere inside the rectangle.
    enum class EmitShape { TopEdge, Rect };
    // Confetti: paper strips and dots that tumble. Sparkle: soft four-pointed glints.
    enum class Look { Confetti, Sparkle };

    struct Range {
        float min = 0, max = 0;
    };

    struct Particle {
        Vec2 position;  // canvas units from the emitter rectangle's top-left corner
        Vec2 velocity;  // units per second
        float rotation = 0;  // degrees
        float spin = 0;      // degrees per second
        float size = 0;      // the longest side (confetti) or the diameter (sparkles)
        float flipPhase = 0;  // confetti turns over: its short side follows cos(flipPhase)
        float flipSpeed = 0;  // radians per second
        float age = 0, lifetime = 1;
        Color color;
        bool round = false;  // a dot instead of a strip (confetti)
    };

    EmitShape shape = EmitShape::TopEdge;
    Look look = Look::Confetti;
    float rateOverTime = 24;        // particles per second while playing
    int maxParticles = 300;         // emission beyond the cap is dropped
    Range lifetime{3.0f, 4.5f};     // seconds
    Range velocityX{-50, 50};       // units per second at birth
    Range velocityY{60, 160};       // positive is down
    float gravity = 160;            // units per second squared, downwards
    float drag = 0.9f;              // per second; settles falls at a gentle terminal speed
    float sway = 40;                // sideways flutter, units per second
    Range size{9, 16};
    float stripAspect = 0.45f;      // short side / long side of a confetti strip
    float roundShare = 0.25f;       // share of confetti that are dots
    Range spin{-240, 240};          // degrees per second
    Range flip{2.5f, 7.0f};         // how fast confetti turns over (sparkles twinkle), radians per second
    float fadeOut = 0.3f;           // the last part of the lifetime (0..1) fades out
    float fadeIn = 0.0f;            // the first part of the lifetime (0..1) fades in
    std::vector<Color> palette{Color::White()};
    // Child emitters: played and stopped with this one (each emits in its own rectangle).
    std::vector<Ref<ParticleSystem>> subEmitters;

    ParticleSystem();

    // Emits count particles at once (up to the cap); works whether playing or not.
    void Emit(int count);
    // Starts continuous emission at rateOverTime, and plays the child emitters.
    void Play();
    // Stops emitting here and in the child emitters; live particles live out their life.
    void Stop();
    // Removes every live particle at once.
    void Clear();
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Its own generator: the global one must replay game runs, and particles are not
    // part of a run.
    void SetSeed(uint64_t seed) { random_.Seed(seed); }

    // Advances by dt seconds: emission while playing, then motion and ageing. Update runs
    // it with the frame's scaled time.
    void Simulate(float dt);

    void Draw(DrawContext& ctx, const Rect& worldRect) override;

protected:
    void Update() override;

private:
    void Spawn(const Rect& area);
    void AddConfetti(const Particle& p, const Rect& world, float pixelScale, Vec2 pixelOffset, float alpha);
    void AddSparkle(const Particle& p, const Rect& world, float pixelScale, Vec2 pixelOffset, float alpha);
    float Alpha(const Particle& p) const;

    Pcg32 random_;
    std::vector<Particle> particles_;
    std::vector<SDL_Vertex> vertices_;  // reused each frame
    float emitCarry_ = 0;               // fractional particles owed by rateOverTime
    bool emitting_ = false;
};

}  // namespace engine
