// The gravity demo scene: a body dropped near a planet is pulled in, comes to rest on it and
// sleeps there.

#include <gtest/gtest.h>

#include "engine/content/scene_manager.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "game/physics/affected_by_gravity.hpp"
#include "game/physics/gravity_source.hpp"
#include "support/test_world.hpp"

namespace {

TEST(GravitySceneTest, ADroppedBodyIsPulledInRestsOnThePlanetAndSleeps) {
    testing_support::TestWorld t;
    engine::Scenes(t.world).LoadSceneNow("Scene-Test-Gravity");
    engine::GameObject* rock = t.world.Find("Rock");
    ASSERT_NE(rock, nullptr);
    auto* gravity = rock->GetComponent<game::AffectedByGravity>();
    auto* body = rock->GetComponent<engine::Rigidbody2D>();
    engine::Vec3 planet = t.world.Find("Planet")->transform().position();
    float start = glm::distance(rock->transform().position(), planet);

    t.Seconds(0.5);
    EXPECT_FALSE(gravity->IsStationary());
    EXPECT_LT(glm::distance(rock->transform().position(), planet), start);  // falling in
    t.Seconds(2.5);
    EXPECT_TRUE(gravity->IsStationary());
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_EQ(gravity->CurrentGravitySource(), t.world.Find("Planet")->GetComponent<game::GravitySource>());
    EXPECT_NEAR(glm::distance(rock->transform().position(), planet), 2.5f, 0.02f);  // on the surface
}

}  // namespace
