/*
 * Checks how particles are emitted, age, freeze, repeat from a seed, ask for redraws and are
 * drawn. The tests build emitters with MakeEmitter, step the world and look at the particle list,
 * whose positions count from the top left of the emitter's own rectangle and not from the canvas.
 * Ageing and emission follow scaled time, so a test that freezes the clock sets it back to 1.
 * Redraw requests and the global random generator are shared state, which tests clear or seed just
 * before the steps they measure.
 */
#include "engine/fx/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Redraw.h"
#include "engine/core/Time.h"
#include "support/World.h"

namespace {

using engine::GameObject;
using engine::ParticleSystem;

// An emitter of 400 x 300 units at (100, 50), with particles that live exactly one second.
class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override { world.NewScene("ParticleSystem"); }

    ParticleSystem* MakeEmitter(const std::string& name = "fx", GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        o->transform()->Place({0, 0}, {100, 50}, {400, 300});
        auto* fx = o->AddComponent<ParticleSystem>();
        // Equal bounds leave no random spread, so the tests can work out when a particle has to be
        // gone.
        fx->lifetime = {1.0f, 1.0f};
        fx->rateOverTime = 30;
        return fx;
    }

    testsupport::World world;
};

TEST_F(ParticleSystemTest, EmitSpawnsInItsShapeUpToTheCap) {
    struct Case {
        ParticleSystem::EmitShape shape;
        float minY, maxY;  // from the rectangle's top, in units
    };
    // TopEdge places particles at or above the edge, where y is negative. Rect places them within
    // the height of 300.
    for (const Case& c : {Case{ParticleSystem::EmitShape::TopEdge, -40, 0}, Case{ParticleSystem::EmitShape::Rect, 0, 300}}) {
        ParticleSystem* fx = MakeEmitter();
        fx->shape = c.shape;
        fx->size = {10, 20};
        fx->maxParticles = 25;
        fx->Emit(10);
        EXPECT_EQ(fx->particleCount(), 10);
        EXPECT_FALSE(fx->isEmitting()) << "a burst does not start continuous emission";
        for (const auto& p : fx->particles()) {
            EXPECT_GE(p.position.x, 0);
            EXPECT_LE(p.position.x, 400);
            EXPECT_GE(p.position.y, c.minY);
            EXPECT_LE(p.position.y, c.maxY);
        }
        // 10 are alive and the cap is 25, so 15 of these 100 are added.
        fx->Emit(100);
        EXPECT_EQ(fx->particleCount(), 25) << "emission beyond the cap is dropped";
        // A negative count adds nothing and removes nothing.
        fx->Emit(-3);
        EXPECT_EQ(fx->particleCount(), 25);
        // Removes the emitter and lets a frame pass before the next shape gets a new one.
        GameObject::Destroy(fx->gameObject());
        world.Step();
    }
}

TEST_F(ParticleSystemTest, PlayEmitsAtItsRateAndStopLetsParticlesLiveOutTheirLife) {
    ParticleSystem* fx = MakeEmitter();
    // Longer than the one second of emission below, so that nothing dies meanwhile and the count
    // equals what was emitted: 30 per second x 1 s.
    fx->lifetime = {2.0f, 2.0f};
    fx->Play();
    EXPECT_TRUE(fx->isEmitting());
    world.StepSeconds(1.0f, 0.05f);
    EXPECT_NEAR(fx->particleCount(), 30, 1);

    const int atStop = fx->particleCount();
    fx->Stop();
    EXPECT_FALSE(fx->isEmitting());
    EXPECT_EQ(fx->particleCount(), atStop) << "stopping removes nothing";
    // The oldest particles reach an age of about 1.5 s, still below 2.
    world.StepSeconds(0.5f, 0.05f);
    EXPECT_EQ(fx->particleCount(), atStop) << "no new particles, none old enough to die";
    // 1.5 s after the stop, particles from the first half second are past 2 s, while those emitted
    // just before the stop are about 1.5 s old. So some are gone and some remain.
    world.StepSeconds(1.0f, 0.05f);
    EXPECT_GT(fx->particleCount(), 0);
    EXPECT_LT(fx->particleCount(), atStop);
    // 2.1 s after the stop even the youngest particle has outlived its 2 s.
    world.StepSeconds(0.6f, 0.05f);
    EXPECT_EQ(fx->particleCount(), 0);
}

TEST_F(ParticleSystemTest, TimeScaleZeroFreezesParticlesAndEmission) {
    ParticleSystem* fx = MakeEmitter();
    fx->Play();
    world.StepSeconds(0.5f);
    // A copy, since the emitter's own list is compared with it after more frames have run.
    const std::vector<ParticleSystem::Particle> before = fx->particles();
    ASSERT_FALSE(before.empty());

    engine::Time::timeScale = 0;
    world.StepSeconds(3.0f);  // three lifetimes of real time
    engine::Time::timeScale = 1;
    ASSERT_EQ(fx->particles().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(fx->particles()[i].position, before[i].position);
        EXPECT_EQ(fx->particles()[i].age, before[i].age);
    }
}

TEST_F(ParticleSystemTest, AsksForRedrawsOnlyWhileParticlesAreAliveAndMoving) {
    ParticleSystem* fx = MakeEmitter();
    world.Step();
    // The first step lets requests caused by creating the emitter happen. They are cleared here so
    // that the next step is measured alone.
    engine::Redraw::Clear();
    world.Step();
    EXPECT_FALSE(engine::Redraw::Requested()) << "an idle emitter costs no drawing";

    fx->Emit(5);
    // Clearing after Emit means that the request has to come from the frame that moves the
    // particles, not from the call that made them.
    engine::Redraw::Clear();
    world.Step();
    EXPECT_TRUE(engine::Redraw::Requested());

    engine::Time::timeScale = 0;
    engine::Redraw::Clear();
    world.Step();
    EXPECT_FALSE(engine::Redraw::Requested()) << "frozen particles do not change the picture";
    engine::Time::timeScale = 1;

    world.StepSeconds(1.1f);
    EXPECT_EQ(fx->particleCount(), 0);
    // Drops what was requested while the last particles were still moving and disappearing.
    engine::Redraw::Clear();
    world.Step();
    EXPECT_FALSE(engine::Redraw::Requested());
}

TEST_F(ParticleSystemTest, SubEmittersArePlayedAndStoppedWithTheirParent) {
    ParticleSystem* parent = MakeEmitter("parent");
    ParticleSystem* child = MakeEmitter("child", parent->gameObject());
    // Play and Stop are passed on through this list.
    parent->subEmitters.push_back(child);

    parent->Play();
    EXPECT_TRUE(child->isEmitting());
    world.StepSeconds(0.5f);
    EXPECT_GT(child->particleCount(), 0);

    parent->Stop();
    EXPECT_FALSE(child->isEmitting());
    const int childCount = child->particleCount();
    world.Step();
    // Not an exact comparison, because particles may still die of age. A larger count would mean
    // that emission went on.
    EXPECT_LE(child->particleCount(), childCount);

    // A destroyed child emitter is skipped, not touched.
    GameObject::Destroy(child->gameObject());
    // The parent's list still has its entry for the child. This step completes the destruction
    // before Play and Stop go through that list.
    world.Step();
    parent->Play();
    parent->Stop();
}

TEST_F(ParticleSystemTest, SameSeedReplaysTheSameParticlesAndLeavesTheGlobalGeneratorAlone) {
    ParticleSystem* a = MakeEmitter("a");
    ParticleSystem* b = MakeEmitter("b");
    ParticleSystem* c = MakeEmitter("c");
    // Two colours make the choice of colour random too, so that comparing colours below tests one
    // more use of the seed.
    for (ParticleSystem* fx : {a, b, c}) fx->palette = {engine::Color::Hex(0xFF0000), engine::Color::Hex(0x00FF00)};
    a->SetSeed(42);
    b->SetSeed(42);
    c->SetSeed(43);

    // Seeding with 7, running the emitters and then drawing gives the same value as drawing right
    // after seeding with 7 only if nothing drew from the global generator in between.
    engine::Random::Seed(7);
    for (ParticleSystem* fx : {a, b, c}) fx->Play();
    // Shorter than the lifetime of 1 s, so no particle has been removed and equal indexes in the
    // lists stand for the same emission.
    world.StepSeconds(0.8f);
    const float globalDraw = engine::Random::Value();
    engine::Random::Seed(7);
    EXPECT_EQ(globalDraw, engine::Random::Value()) << "particles must not draw from the global generator";

    ASSERT_EQ(a->particleCount(), b->particleCount());
    ASSERT_GT(a->particleCount(), 0);
    bool differsFromC = a->particleCount() != c->particleCount();
    for (int i = 0; i < a->particleCount(); ++i) {
        const auto &pa = a->particles()[i], &pb = b->particles()[i];
        EXPECT_EQ(pa.position, pb.position);
        EXPECT_EQ(pa.color, pb.color);
        EXPECT_EQ(pa.rotation, pb.rotation);
        // The emitter with the other seed may hold a different number of particles, so the index
        // is checked before its list is read. One differing position is enough.
        if (i < c->particleCount() && !(c->particles()[i].position == pa.position)) differsFromC = true;
    }
    EXPECT_TRUE(differsFromC);
}

// Drawn particles change the frame; once they are gone the frame is the empty one again.
TEST_F(ParticleSystemTest, DrawsLiveParticlesAndNothingOnceTheyAreGone) {
    world.EnableRendering();
    ParticleSystem* fx = MakeEmitter();
    fx->shape = ParticleSystem::EmitShape::Rect;
    fx->palette = {engine::Color::Hex(0x5B5BD6)};
    world.Step();
    SDL_Surface* s = world.surface();
    const size_t bytes = static_cast<size_t>(s->pitch) * s->h;
    // The pixels are copied because later frames are drawn into the surface. Pitch times height
    // takes in the padding at the end of rows as well, and memcmp needs both sides to have that
    // same length.
    const std::vector<uint8_t> empty(static_cast<uint8_t*>(s->pixels), static_cast<uint8_t*>(s->pixels) + bytes);

    for (auto look : {ParticleSystem::Look::Confetti, ParticleSystem::Look::Sparkle}) {
        fx->look = look;
        fx->Emit(40);
        world.Step();
        EXPECT_NE(std::memcmp(empty.data(), s->pixels, bytes), 0) << "nothing was drawn";
        // Outlasts the lifetime of 1 s, and the second look thus starts from an empty emitter.
        world.StepSeconds(1.1f);
        ASSERT_EQ(fx->particleCount(), 0);
        // One more frame, drawn with no particle alive, is the one compared with the empty
        // picture.
        world.Step();
        EXPECT_EQ(std::memcmp(empty.data(), s->pixels, bytes), 0) << "dead particles are still on screen";
    }
}

}  // namespace
