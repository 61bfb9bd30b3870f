/*
 * Runs particle systems in a simulated world and checks when particles are born and die, and what
 * happens once a system has ended. Time moves only through StepFrames and RunFor, so each check
 * belongs to a known moment on the timeline of emission, lifetime and stop action. The last test
 * compares the billboard vertices of whole runs to show that the world's seed alone decides the
 * outcome.
 */
#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/render/ParticleSystem.hpp"

using namespace engine;

namespace {

// With a rate of zero the burst of five at time 0 is the only source of particles. Emission lasts
// 0.1 s and each particle 0.5 s, so the system is over soon after 0.5 s. The returned reference is
// to a component of an object in `world` and must not be used once that object is destroyed.
ParticleSystem& MakeBurst(World& world, ParticleStopAction action) {
    auto* particles = world.CreateGameObject("Burst").AddComponent<ParticleSystem>();
    particles->looping = false;
    particles->duration = 0.1f;
    particles->rateOverTime = 0.0f;
    particles->startLifetime = 0.5f;
    particles->bursts = {ParticleBurst{0.0f, 5}};
    particles->stopAction = action;
    particles->Play();
    return *particles;
}

TEST(ParticleTest, ParticlesDieAfterTheirLifetimeAndTheStopCallbackFiresOnce) {
    World world;
    ParticleSystem& particles = MakeBurst(world, ParticleStopAction::Callback);
    int stops = 0;
    particles.stopped.Subscribe([&](ParticleSystem& stopped) {
        EXPECT_EQ(&stopped, &particles);
        // The callback comes after the last particle has died, not when emission ends.
        EXPECT_FALSE(stopped.IsAlive());
        ++stops;
    });
    world.StepFrames(1);
    EXPECT_EQ(particles.particleCount(), 5);
    // Just past 0.3 s: emission ended at 0.1 s, but the particles live until about 0.5 s, so the
    // system is alive without emitting and the callback has to wait. The next 0.3 s crosses that
    // point.
    world.RunFor(0.3);
    EXPECT_EQ(particles.particleCount(), 5);
    EXPECT_TRUE(particles.IsAlive());
    EXPECT_FALSE(particles.isEmitting());
    EXPECT_EQ(stops, 0);
    world.RunFor(0.3);
    EXPECT_EQ(particles.particleCount(), 0);
    EXPECT_FALSE(particles.IsAlive());
    EXPECT_EQ(stops, 1);
    world.RunFor(1.0);
    EXPECT_EQ(stops, 1);
    // Playing again arms the callback again.
    particles.Play();
    world.RunFor(1.0);
    EXPECT_EQ(stops, 2);
}

TEST(ParticleTest, LoopingSystemStopsOnlyWhenToldAndItsParticlesHaveDied) {
    World world;
    auto* particles = world.CreateGameObject("Loop").AddComponent<ParticleSystem>();
    particles->rateOverTime = 50.0f;
    particles->startLifetime = 0.4f;
    particles->stopAction = ParticleStopAction::Callback;
    int stops = 0;
    particles->stopped.Subscribe([&](ParticleSystem&) { ++stops; });
    world.RunFor(3.0);  // several cycles of the default 1 s duration
    EXPECT_TRUE(particles->isEmitting());
    // 50 per second, each living 0.4 s, settles at 20; the margin allows for births and deaths
    // that fall on either side of a frame.
    EXPECT_NEAR(particles->particleCount(), 20, 2);  // rate x lifetime
    particles->Stop();
    EXPECT_TRUE(particles->IsAlive());
    // Stop() ends emission only, so the last particles need their 0.4 s to run out before the
    // callback comes.
    world.RunFor(0.5);
    EXPECT_FALSE(particles->IsAlive());
    EXPECT_EQ(stops, 1);
}

TEST(ParticleTest, StopActionsDisableOrDestroyTheObject) {
    World world;
    ParticleSystem& disabled = MakeBurst(world, ParticleStopAction::Disable);
    // This object is gone by the end of the run, so the test holds a Ref, which then tests false,
    // where a plain reference would dangle.
    Ref<GameObject> destroyed(MakeBurst(world, ParticleStopAction::Destroy).gameObject());
    world.RunFor(1.0);
    EXPECT_FALSE(disabled.gameObject()->activeSelf());
    EXPECT_FALSE(destroyed);
}

TEST(ParticleTest, StopAndClearEndsAtOnceAndTheCapHolds) {
    World world;
    ParticleSystem& particles = MakeBurst(world, ParticleStopAction::Callback);
    // Set after Play() but before the first step, which is when the burst is emitted, so three of
    // the five appear.
    particles.maxParticles = 3;
    int stops = 0;
    particles.stopped.Subscribe([&](ParticleSystem&) { ++stops; });
    world.StepFrames(1);
    EXPECT_EQ(particles.particleCount(), 3);
    particles.Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(particles.particleCount(), 0);
    // Clearing fires the callback inside Stop() itself, with no further step of the world.
    EXPECT_EQ(stops, 1);
}

// The billboards of the same seed are the same; another seed differs.
std::vector<glm::vec3> Billboards(std::uint64_t seed) {
    // Each call has a world of its own, so nothing carries over from one run to the next except
    // the seed.
    World world(WorldOptions{seed});
    auto* particles = world.CreateGameObject("Spray").AddComponent<ParticleSystem>();
    particles->rateOverTime = 30.0f;
    particles->coneAngle = 40.0f;
    particles->gravityModifier = 1.0f;
    world.RunFor(0.5);
    DrawPacket packet;
    EXPECT_TRUE(particles->PrepareDraw(CameraView{}, packet));
    // Each living particle is a quad of two triangles, hence six indices.
    EXPECT_EQ(packet.indexCount, static_cast<std::uint32_t>(particles->particleCount() * 6));
    // Returning by value copies the vertices out before the world is destroyed at the end of this
    // function.
    return packet.mesh->vertices();
}

TEST(ParticleTest, SimulationRepeatsExactlyForASeed) {
    const auto first = Billboards(7);
    // Two empty lists would compare equal, so the run must first be shown to have produced
    // something.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, Billboards(7));
    EXPECT_NE(first, Billboards(8));
}

}  // namespace
