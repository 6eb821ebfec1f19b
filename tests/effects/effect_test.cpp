// Pooled effects: back to the pool when their particles have died out (unless kept) or their
// countdown ends, and started afresh with their authored values when reused.

#include <gtest/gtest.h>

#include "engine/pool/object_pool.hpp"
#include "engine/render/particle_system.hpp"
#include "game/effects/effect.hpp"
#include "game/effects/pool_extension_methods.hpp"
#include "support/test_world.hpp"

namespace {

using game::PoolExtensionMethods;
using testing_support::TestWorld;

class EffectTest : public ::testing::Test {
protected:
    engine::GameObject& Take(const char* path) {
        engine::Template asset = t.world.assets().Load<engine::TemplateAsset>(path);
        return PoolExtensionMethods::PoolInstantiate(t.world, asset, {1, 2, 0}, engine::Quat(1, 0, 0, 0));
    }
    TestWorld t;
};

// The particles of templates/short_effect.json: one burst in a cycle of 0.3 s, each living
// 0.2 s, so the emitter has stopped by 0.5 s.
TEST_F(EffectTest, AnEffectGoesBackToThePoolWhenItsParticlesStopAndReplaysWhenReused) {
    engine::GameObject& effect = Take("templates/short_effect.json");
    auto* particles = effect.GetComponent<engine::ParticleSystem>();
    t.Seconds(0.1);
    EXPECT_TRUE(effect.activeSelf());
    EXPECT_GT(particles->particleCount(), 0);
    t.Seconds(0.6);
    EXPECT_FALSE(effect.activeSelf());

    engine::GameObject& again = Take("templates/short_effect.json");
    ASSERT_EQ(&again, &effect);
    t.Seconds(0.1);
    EXPECT_TRUE(again.activeSelf());
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_GT(particles->particleCount(), 0);
    t.Seconds(0.6);
    EXPECT_FALSE(again.activeSelf());
}

TEST_F(EffectTest, AnEffectMarkedDontDestroyStaysWhenItsParticlesStop) {
    engine::GameObject& effect = Take("templates/short_effect.json");
    effect.GetComponent<game::Effect>()->DontDestroy = true;
    t.Seconds(1);
    EXPECT_TRUE(effect.GetComponent<engine::ParticleSystem>()->isStopped());
    EXPECT_TRUE(effect.activeSelf());
}

TEST_F(EffectTest, TheCountdownReturnsTheEffectAndRestartsFromItsAuthoredValueWhenReused) {
    engine::GameObject& effect = Take("templates/timed_effect.json");
    t.Seconds(0.4);
    EXPECT_TRUE(effect.activeSelf());
    t.Seconds(0.15);
    EXPECT_FALSE(effect.activeSelf());

    engine::GameObject& again = Take("templates/timed_effect.json");
    ASSERT_EQ(&again, &effect);
    EXPECT_FLOAT_EQ(again.GetComponent<game::Effect>()->DestroyAfterSeconds, 0.5f);
    t.Seconds(0.4);
    EXPECT_TRUE(again.activeSelf());
    t.Seconds(0.15);
    EXPECT_FALSE(again.activeSelf());
}

}  // namespace
