// Particle emitters: emission by rate and bursts over cycles, the playing and stopped states,
// the cap on live particles, children, and game time or real time.

#include <gtest/gtest.h>

#include "engine/render/particle_system.hpp"
#include "support/test_world.hpp"

namespace {

using engine::ParticleSystem;
using testing_support::kFrame;

// Builds emitters from JSON component fields, steps the test world by seconds or frames, and
// checks their particle counts and states. An emitter passes from emitting, through a time when
// only its living particles remain, to stopped. The tests follow that path after Stop and after a
// cycle that does not loop, then through a parent with a child, and with the game's time scale at
// zero. Times are chosen away from the moments when particles are born or die, so a frame more or
// less does not matter.
class ParticleSystemTest : public ::testing::Test {
protected:
    // An emitter whose particles live `lifetime` seconds.
    ParticleSystem& Emitter(nlohmann::json fields, const char* name = "Emitter") {
        // The fields are taken by value, so adding the type leaves the caller's table as it was.
        fields["type"] = "ParticleSystem";
        return *t.Build({{"name", name}, {"components", {fields}}}).GetComponent<ParticleSystem>();
    }
    testing_support::TestWorld t;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndItsBurstsOncePerCycle) {
    struct Case {
        const char* what;
        nlohmann::json fields;
        double seconds;
        int expected;
    };
    // Long lifetimes keep the counts equal to what was emitted. With a duration of 1, cycles start
    // at 0, 1 and 2 within 2.5 seconds, so a burst of 4 gives 12. The cap lets only 5 of a burst
    // of 50 live.
    const Case cases[] = {
        {"a rate of 30 per second for a second", {{"RateOverTime", 30}, {"StartLifetime", 10}}, 1.0, 30},
        {"a burst at the start", {{"RateOverTime", 0}, {"Bursts", {{{"Time", 0}, {"Count", 7}}}}}, 0.5, 7},
        {"a burst at the start of each of three cycles",
         {{"RateOverTime", 0},
          {"Duration", 1},
          {"StartLifetime", 10},
          {"Bursts", {{{"Time", 0}, {"Count", 4}}}}},
         2.5,
         12},
        {"a burst late in a cycle not yet reached",
         {{"RateOverTime", 0}, {"Bursts", {{{"Time", 3}, {"Count", 5}}}}},
         2.0,
         0},
        {"emission switched off", {{"RateOverTime", 30}, {"EmissionEnabled", false}}, 1.0, 0},
        {"more than the cap",
         {{"RateOverTime", 0}, {"MaxParticles", 5}, {"Bursts", {{{"Time", 0}, {"Count", 50}}}}},
         0.5,
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSystem& p = Emitter(c.fields);
        t.Seconds(c.seconds);
        EXPECT_EQ(p.particleCount(), c.expected);
        t.world.Destroy(p.gameObject());
        t.Frames(1);
    }
}

TEST_F(ParticleSystemTest, StopEndsPlayingAtOnceAndStoppedWaitsForTheLastParticle) {
    ParticleSystem& p = Emitter({{"RateOverTime", 60}, {"StartLifetime", 1}});
    t.Seconds(0.5);
    ASSERT_TRUE(p.isPlaying());
    p.Stop();
    EXPECT_FALSE(p.isPlaying());
    // Particles are still alive, so the emitter is neither playing nor stopped.
    EXPECT_FALSE(p.isStopped());
    int alive = p.particleCount();
    t.Seconds(0.7);  // those born in the first 0.2 s have died
    EXPECT_GT(p.particleCount(), 0);
    EXPECT_LT(p.particleCount(), alive);
    // Now 1.6 seconds in: the last particles were born at about 0.5 and lived until about 1.5.
    t.Seconds(0.4);
    EXPECT_TRUE(p.isStopped());
    // Playing again starts a new cycle at once.
    p.Play();
    t.Frames(2);
    EXPECT_TRUE(p.isPlaying());
    EXPECT_GT(p.particleCount(), 0);
}

TEST_F(ParticleSystemTest, AFinishedCycleIsPlayingUntilItsParticlesDie) {
    ParticleSystem& p =
        Emitter({{"Looping", false}, {"Duration", 0.5}, {"RateOverTime", 40}, {"StartLifetime", 1}});
    // Emission ended at 0.5, but the first particles live until about 1.0. The last die near 1.5,
    // before the second check at 1.8.
    t.Seconds(0.8);
    EXPECT_TRUE(p.isPlaying());
    EXPECT_FALSE(p.isEmitting());
    t.Seconds(1.0);
    EXPECT_TRUE(p.isStopped());
}

TEST_F(ParticleSystemTest, ClearAndRewindWithChildren) {
    engine::GameObject& root = t.Build(
        {{"name", "Effect"},
         {"components", {{{"type", "ParticleSystem"}, {"RateOverTime", 50}}}},
         {"children",
          {{{"name", "Sparks"}, {"components", {{{"type", "ParticleSystem"}, {"RateOverTime", 50}}}}}}}});
    auto* parent = root.GetComponent<ParticleSystem>();
    auto* child = root.transform().Find("Sparks")->gameObject().GetComponent<ParticleSystem>();
    t.Seconds(0.5);
    // Called on the parent alone; the sum below shows that the child's particles go too.
    parent->Clear();
    EXPECT_EQ(parent->particleCount() + child->particleCount(), 0);
    parent->Rewind();
    EXPECT_TRUE(parent->isStopped() && child->isStopped());
    EXPECT_EQ(child->time(), 0);
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    // Passing false leaves children out of the call, and stopping a child does not reach its
    // parent either.
    child->Stop(false);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());
}

TEST_F(ParticleSystemTest, StandsStillWhileGameTimeStandsStill) {
    ParticleSystem& p = Emitter({{"RateOverTime", 60}, {"StartLifetime", 1}});
    t.Seconds(0.5);
    int alive = p.particleCount();
    t.world.time().SetTimeScale(0);
    // Neither new births nor deaths may happen, although 120 frames would outlast the one-second
    // lifetime if time ran.
    t.Frames(120);
    EXPECT_EQ(p.particleCount(), alive);
    EXPECT_NEAR(p.time(), 0.5f, 2 * kFrame);
}

TEST_F(ParticleSystemTest, InUnscaledTimeGoesOnWhileGameTimeStandsStill) {
    ParticleSystem& p = Emitter({{"RateOverTime", 60},
                                 {"StartLifetime", 0.25},
                                 {"Looping", false},
                                 {"Duration", 0.5},
                                 {"UseUnscaledTime", true}});
    t.world.time().SetTimeScale(0);
    t.Frames(15);
    EXPECT_NEAR(p.time(), 0.25f, 2 * kFrame);
    // About 15 particles are due after a quarter of a second at 60 per second; the lower bound
    // leaves room for the first to have died.
    EXPECT_GT(p.particleCount(), 10);
    // 75 frames in all is well past the 0.75 seconds at which the last particle dies, half a
    // second of emission plus a quarter of life.
    t.Frames(60);
    EXPECT_TRUE(p.isStopped());
}

}  // namespace
