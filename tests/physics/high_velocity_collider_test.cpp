// A circle that exists only while its parent body moves faster than sqrt(50).

#include <gtest/gtest.h>

#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "physics/object_descriptions.hpp"
#include "support/test_world.hpp"

namespace {

using namespace object_descriptions;
using engine::Vec2;

struct Speed {
    Vec2 velocity;
    // The value expected when the velocity is set, either 0 or 1.5, and not the authored 2: the
    // component overrides that radius in both states.
    float radius;  // of the circle, authored 2
};

class HighVelocityColliderTest : public ::testing::TestWithParam<Speed> {};

TEST_P(HighVelocityColliderTest, ItsRadiusFollowsTheSquaredSpeedOfTheParentBody) {
    testing_support::TestWorld t;
    // Only the comet has a body. The catcher carries the circle and the component, so the speed
    // has to be read from the parent.
    auto& comet =
        t.Build(Object("Comet", {0, 0}, {Rigidbody()},
                       {Object("Catcher", {0, 0}, {Circle(2), {{"type", "HighVelocityCollider"}}})}));
    comet.GetComponent<engine::Rigidbody2D>()->SetVelocity(GetParam().velocity);
    t.world.RunFrame(0.001f);  // a frame without a physics step
    auto* circle = comet.transform().Find("Catcher")->gameObject().GetComponent<engine::CircleCollider2D>();
    EXPECT_EQ(circle->radius(), GetParam().radius);
}

// The limit itself is excluded: 25 + 25 = 50 gives 0, while 25.01 + 25 = 50.01 gives 1.5. A
// velocity of {0, -20} gives 400, so neither direction nor sign matters.
INSTANTIATE_TEST_SUITE_P(Speeds, HighVelocityColliderTest,
                         ::testing::Values(Speed{{5, 5}, 0},          // squared speed exactly 50
                                           Speed{{5.001f, 5}, 1.5f},  // 50.01
                                           Speed{{0, -20}, 1.5f}, Speed{{0, 0}, 0}));

TEST(HighVelocityColliderTest, WithoutExtentTheCircleTouchesNothing) {
    testing_support::TestWorld t;
    auto& comet =
        t.Build(Object("Comet", {0, 0}, {Rigidbody()},
                       {Object("Catcher", {0, 0}, {Circle(2), {{"type", "HighVelocityCollider"}}})}));
    // Both circles are centred on the origin, so with any real extent they would overlap and be
    // pushed apart. The comet is never given a velocity, so its squared speed stays 0.
    t.Build(Object("Ball", {0, 0}, {Rigidbody(), Circle(0.5f)}));
    t.Frames(10);
    EXPECT_EQ(comet.GetComponent<engine::Rigidbody2D>()->position(), Vec2(0, 0));  // nothing pushed it
}

}  // namespace
