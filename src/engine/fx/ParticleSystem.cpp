/*
 * Keeps a list of live particles, moves them on the CPU and draws them as plain coloured
 * triangles. Update hands the frame's time to Simulate, which ages and drops particles, moves the
 * rest, and then turns the rate into whole births through Emit and Spawn. Positions are relative
 * to the emitter's rectangle, so Draw adds the rectangle's corner and the renderer's scale and
 * offset as it builds the vertices. Draw changes no particle: it tints a copy and refills the
 * shared vertex buffer from empty.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Redraw.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kDotSegments = 8;
constexpr int kHaloSegments = 10;

// Every emitter gets its own stream, so two emitters with the same settings do not drop
// their particles in lockstep.
uint64_t NextStream() {
    static uint64_t counter = 0;
    // The counter is raised before use, so the first seed is not zero; the odd factor gives each
    // count a different product.
    return 0x9E3779B97F4A7C15ULL * ++counter;
}

SDL_Vertex Vertex(float x, float y, const Color& c, float alpha) {
    SDL_Vertex v;
    v.position = {x, y};
    // Alpha is clamped before the cast, since a value above 255 would wrap round in a Uint8; 0.5
    // becomes 128.
    v.color = {c.R8(), c.G8(), c.B8(), static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255))};
    v.tex_coord = {0, 0};
    return v;
}

}  // namespace

ParticleSystem::ParticleSystem() : random_(NextStream()) { raycastTarget = false; }

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    const Rect area = transform()->WorldRect();
    // The cap may have been lowered below the live count, hence the floor at 0. With a cap of 300
    // and 290 alive, a request for 24 gives 10.
    const int room = std::max(0, maxParticles - particleCount());
    count = std::min(count, room);
    for (int i = 0; i < count; ++i) Spawn(area);
    if (count > 0) Redraw::Request();
}

void ParticleSystem::Play() {
    // A repeated Play while emitting keeps the fraction of a particle already owed.
    if (!emitting_) emitCarry_ = 0;
    emitting_ = true;
    for (auto& sub : subEmitters) {
        // An emitter listed among its own children would otherwise call itself without end.
        if (sub && sub.Get() != this) sub->Play();
    }
}

void ParticleSystem::Stop() {
    emitting_ = false;
    emitCarry_ = 0;
    for (auto& sub : subEmitters) {
        if (sub && sub.Get() != this) sub->Stop();
    }
}

void ParticleSystem::Clear() {
    if (particles_.empty()) return;
    particles_.clear();
    Redraw::Request();
}

void ParticleSystem::Spawn(const Rect& area) {
    Particle p;
    const float s = random_.Range(size.min, size.max);
    p.size = s;
    if (shape == EmitShape::TopEdge) {
        // The centre starts between one and two sizes above the edge: for size 10, y lies from -20
        // to -10.
        p.position = {random_.Range(0.0f, area.width), -s - random_.Range(0.0f, s)};
    } else {
        p.position = {random_.Range(0.0f, area.width), random_.Range(0.0f, area.height)};
    }
    p.velocity = {random_.Range(velocityX.min, velocityX.max), random_.Range(velocityY.min, velocityY.max)};
    p.rotation = random_.Range(0.0f, 360.0f);
    p.spin = random_.Range(spin.min, spin.max);
    p.flipPhase = random_.Range(0.0f, 2 * kPi);
    p.flipSpeed = random_.Range(flip.min, flip.max);
    // The floor keeps the lifetime above zero, because Alpha divides by it.
    p.lifetime = std::max(0.01f, random_.Range(lifetime.min, lifetime.max));
    p.color = palette.empty() ? Color::White() : palette[random_.Range(0, static_cast<int>(palette.size()))];
    // Sparkles skip this random draw, so changing the look also changes what later particles get
    // from the same seed.
    p.round = look == Look::Confetti && random_.Value() < roundShare;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    for (Particle& p : particles_) p.age += dt;
    // The dead go before emission, which frees their places under the cap. Newborns come after the
    // motion loop and stay at age 0 until the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    // The exponential gives the same damping however time is cut up: at drag 0.9, one second
    // leaves about 0.41 of the speed, and so do two half seconds.
    const float damping = std::exp(-drag * dt);
    for (Particle& p : particles_) {
        // Falling speed settles near gravity / drag, about 178 units per second with the defaults.
        p.velocity.y += gravity * dt;
        p.velocity = p.velocity * damping;
        p.position = p.position + p.velocity * dt;
        // Paper drifts sideways as it turns over.
        p.position.x += std::sin(p.flipPhase) * sway * dt;
        p.rotation = std::fmod(p.rotation + p.spin * dt, 360.0f);
        p.flipPhase = std::fmod(p.flipPhase + p.flipSpeed * dt, 2 * kPi);
    }

    if (emitting_ && rateOverTime > 0) {
        // At 24 per second and 60 steps a second each step adds 0.4; the third reaches 1.2, emits
        // one particle and carries 0.2 on.
        emitCarry_ += rateOverTime * dt;
        const int due = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(due);
        Emit(due);
    }
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime;
    if (dt <= 0) return;  // paused: nothing moves, nothing to redraw
    const bool hadParticles = !particles_.empty();
    Simulate(dt);
    // One more frame after the last particle died, to clear it from the screen.
    if (hadParticles || !particles_.empty()) Redraw::Request();
}

float ParticleSystem::Alpha(const Particle& p) const {
    const float t = p.age / p.lifetime;
    float a = 1;
    if (fadeIn > 0 && t < fadeIn) a = t / fadeIn;
    // With fadeOut 0.3, a particle at 0.85 of its life is at 0.5. Where the two fades overlap, the
    // fainter one wins.
    if (fadeOut > 0 && t > 1 - fadeOut) a = std::min(a, (1 - t) / fadeOut);
    return std::clamp(a, 0.0f, 1.0f);
}

void ParticleSystem::AddConfetti(const Particle& p, const Rect& world, float k, Vec2 o, float alpha) {
    const float cx = (world.x + p.position.x) * k + o.x, cy = (world.y + p.position.y) * k + o.y;
    // The short side follows the turn-over, so the paper seems to tumble in depth.
    const float turn = 0.15f + 0.85f * std::fabs(std::cos(p.flipPhase));
    const float rad = p.rotation * kPi / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    // Corners are squashed first and rotated afterwards, so the flattening follows the paper's own
    // short side and not the screen's vertical.
    auto at = [&](float lx, float ly) { return Vertex(cx + lx * cs - ly * sn, cy + lx * sn + ly * cs, p.color, alpha); };
    if (p.round) {
        const float r = p.size * 0.32f * k;
        const SDL_Vertex centre = at(0, 0);
        // A fan written as separate triangles, 24 vertices in all, because the batch is drawn
        // without an index list.
        for (int i = 0; i < kDotSegments; ++i) {
            const float a0 = 2 * kPi * i / kDotSegments, a1 = 2 * kPi * (i + 1) / kDotSegments;
            vertices_.push_back(centre);
            vertices_.push_back(at(std::cos(a0) * r, std::sin(a0) * r * turn));
            vertices_.push_back(at(std::cos(a1) * r, std::sin(a1) * r * turn));
        }
        return;
    }
    // A strip of size 16 at aspect 0.45 is 16 by 7.2 units when face on.
    const float hw = p.size * 0.5f * k, hh = p.size * stripAspect * 0.5f * k * turn;
    const SDL_Vertex a = at(-hw, -hh), b = at(hw, -hh), c = at(hw, hh), d = at(-hw, hh);
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void ParticleSystem::AddSparkle(const Particle& p, const Rect& world, float k, Vec2 o, float alpha) {
    const float cx = (world.x + p.position.x) * k + o.x, cy = (world.y + p.position.y) * k + o.y;
    // A twinkle: the glint swells and shrinks as it turns.
    const float pulse = 0.55f + 0.45f * std::fabs(std::cos(p.flipPhase));
    const float r = p.size * 0.5f * k * pulse;
    const float rad = p.rotation * kPi / 180.0f;
    const Color& c = p.color;

    // A soft halo: opaque in the middle, transparent at its rim.
    const SDL_Vertex mid = Vertex(cx, cy, c, alpha * 0.45f);
    const float halo = r * 0.6f;
    for (int i = 0; i < kHaloSegments; ++i) {
        const float a0 = 2 * kPi * i / kHaloSegments, a1 = 2 * kPi * (i + 1) / kHaloSegments;
        vertices_.push_back(mid);
        // The rim has the particle's colour at alpha 0; the blend from centre to rim makes the
        // glow.
        vertices_.push_back(Vertex(cx + std::cos(a0) * halo, cy + std::sin(a0) * halo, c, 0));
        vertices_.push_back(Vertex(cx + std::cos(a1) * halo, cy + std::sin(a1) * halo, c, 0));
    }
    // Four points that fade towards their tips.
    const SDL_Vertex core = Vertex(cx, cy, c, alpha);
    const float waist = r * 0.18f;
    for (int i = 0; i < 4; ++i) {
        // Arms stand 90 degrees apart. Each waist point lies 45 degrees from its tip, so
        // neighbouring arms meet without a gap.
        const float tip = rad + kPi * 0.5f * i;
        const float left = tip - kPi * 0.25f, right = tip + kPi * 0.25f;
        const SDL_Vertex t = Vertex(cx + std::cos(tip) * r, cy + std::sin(tip) * r, c, 0);
        const SDL_Vertex l = Vertex(cx + std::cos(left) * waist, cy + std::sin(left) * waist, c, alpha * 0.8f);
        const SDL_Vertex rr = Vertex(cx + std::cos(right) * waist, cy + std::sin(right) * waist, c, alpha * 0.8f);
        vertices_.insert(vertices_.end(), {core, l, t, core, t, rr});
    }
}

void ParticleSystem::Draw(DrawContext& ctx, const Rect& world) {
    if (particles_.empty()) return;
    Color tint = Effective(ctx);
    tint.a *= ctx.alpha;
    if (tint.a <= 0) return;
    Renderer& r = ctx.renderer;
    const float k = r.scale();
    const Vec2 o = r.offset();
    vertices_.clear();
    for (const Particle& p : particles_) {
        const float alpha = Alpha(p) * tint.a;
        if (alpha <= 0) continue;
        Particle shown = p;
        // Opacity travels separately in alpha, so a palette colour's own alpha has no effect.
        shown.color = {p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, 1};
        if (look == Look::Sparkle) AddSparkle(shown, world, k, o, alpha);
        else AddConfetti(shown, world, k, o, alpha);
    }
    // Every particle may be at zero opacity, as at the start of a fade in.
    if (vertices_.empty()) return;
    // Untextured geometry blends with the renderer's draw blend mode.
    SDL_SetRenderDrawBlendMode(r.sdl(), SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r.sdl(), nullptr, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
}

}  // namespace engine
