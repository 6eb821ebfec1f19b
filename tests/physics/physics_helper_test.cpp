// Where contacts happened (the mean of the enabled points, with fallbacks) and the pull of
// gravity.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "game/physics/affected_by_gravity.hpp"
#include "game/physics/gravity_source.hpp"
#include "game/physics/physics_helper.hpp"
#include "physics/object_descriptions.hpp"
#include "support/test_world.hpp"

namespace {

using namespace object_descriptions;
using engine::Vec2;
using engine::Vec3;
using game::PhysicsHelper;

class ContactPointTest : public ::testing::Test {
protected:
    // Fills a collision by hand, without any physics step, so a test decides which points are
    // enabled. The collider is taken from the other object, whose position is the fallback.
    engine::Collision2D ContactWith(engine::GameObject& other,
                                    std::initializer_list<engine::ContactPoint2D> points) {
        engine::Collision2D c;
        c.collider = other.GetComponent<engine::Collider2D>();
        // The count serves as the index of the next free slot and then moves on, so it ends equal
        // to the number of points given.
        for (const auto& p : points)
            c.contacts[static_cast<size_t>(c.contactCount++)] = p;
        return c;
    }
    // Must stay declared above other, whose initializer already builds an object in this world.
    testing_support::TestWorld t;
    engine::GameObject& other = t.Build(Object("Other", {7, 8}, {Box({1, 1})}));
};

TEST_F(ContactPointTest, AContactGivesTheMeanOfItsEnabledPoints) {
    // Both points count: x is (1 + 3) / 2 = 2 and y is (2 + 6) / 2 = 4.
    EXPECT_EQ(PhysicsHelper::CalculateContactPoint(ContactWith(other, {{{1, 2}, true}, {{3, 6}, true}})),
              Vec3(2, 4, 0));
    // A disabled point is left out of the sum and of the divisor too. Dividing by two here would
    // give (1.5, 3).
    EXPECT_EQ(PhysicsHelper::CalculateContactPoint(ContactWith(other, {{{1, 2}, false}, {{3, 6}, true}})),
              Vec3(3, 6, 0));
}

TEST_F(ContactPointTest, AContactWithoutEnabledPointsGivesTheOtherObjectsPosition) {
    // With no enabled point there is nothing to divide by, whether the points are all disabled or,
    // as below, there are none.
    EXPECT_EQ(PhysicsHelper::CalculateContactPoint(ContactWith(other, {{{1, 2}, false}, {{3, 6}, false}})),
              Vec3(7, 8, 0));
    EXPECT_EQ(PhysicsHelper::CalculateContactPoint(ContactWith(other, {})), Vec3(7, 8, 0));
}

TEST_F(ContactPointTest, AColliderGivesTheMeanOfWhereItTouchesOrElseItsOwnPosition) {
    // A 2-wide box resting flat on the ground touches it at its two bottom corners.
    t.Build(Object("Ground", {0, -0.5f}, {Box({10, 1})}));
    // The crate's bottom is at 0.5 - 0.5 = 0, level with the ground's top. Its corners are at x =
    // 0 and x = 2, so their mean is x = 1.
    auto& crate = t.Build(Object("Crate", {1, 0.5f}, {Rigidbody(), Box({2, 1})}));
    auto* collider = crate.GetComponent<engine::BoxCollider2D>();
    // Contacts come from a physics step and none has run, so this is the crate's centre.
    EXPECT_EQ(PhysicsHelper::CalculateContactPoint(*collider), Vec3(1, 0.5f, 0));  // touching nothing yet
    t.Steps(1);
    Vec3 point = PhysicsHelper::CalculateContactPoint(*collider);
    EXPECT_NEAR(point.x, 1, 1e-3f);
    EXPECT_NEAR(point.y, 0, 0.02f);  // within Box2D's contact slop
}

struct Pull {
    const char* name;
    float distance;
    float minRange;
    float expected;  // magnitude toward the source
};

class GravitationalForceTest : public ::testing::TestWithParam<Pull> {};

TEST_P(GravitationalForceTest, PullsTowardTheSourceByTheInverseSquareWithinItsRanges) {
    testing_support::TestWorld t;
    const Pull& pull = GetParam();
    auto& source = t.Build(Object("Planet", {pull.distance, 0},
                                  {{{"type", "GravitySource"}, {"Mass", 2}, {"MinRange", pull.minRange}}}));
    auto& body = t.Build(Object("Body", {0, 0}, {Rigidbody(), {{"type", "AffectedByGravity"}, {"Mass", 1}}}));
    // No frame or step follows before the force is read, so the distance is still the one in the
    // description.
    t.world.RunPendingStarts();
    Vec3 force = PhysicsHelper::CalculateGravitationalForce(*body.GetComponent<game::AffectedByGravity>(),
                                                            *source.GetComponent<game::GravitySource>());
    EXPECT_NEAR(force.x, pull.expected, 1e-5f);
    EXPECT_EQ(force.y, 0);
}

// The masses 2 and 1 times 17 are divided by the squared distance plus 0.01. Below a distance of 2
// the divisor stays at 4 + 0.01, so at 1 the pull is about 8.479 and not 34 / 1.01. A source
// nearer than its MinRange, here 1 against 1.5, does not pull at all.
INSTANTIATE_TEST_SUITE_P(Cases, GravitationalForceTest,
                         ::testing::Values(Pull{"Far", 10, 0, 2 * 17 / 100.01f},  // about 0.33997
                                           Pull{"NearerThanTwo", 1, 0, 2 * 17 / 4.01f},
                                           Pull{"InsideMinRange", 1, 1.5f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GravitationalForceTest, ASourceAtNoNumberedPlacePullsWithNoForce) {
    testing_support::TestWorld t;
    auto& source = t.Build(Object("Planet", {10, 0}, {{{"type", "GravitySource"}, {"Mass", 2}}}));
    auto& body = t.Build(Object("Body", {0, 0}, {Rigidbody(), {{"type", "AffectedByGravity"}, {"Mass", 1}}}));
    t.world.RunPendingStarts();
    source.transform().SetPosition({NAN, 0, 0});
    Vec3 force = PhysicsHelper::CalculateGravitationalForce(*body.GetComponent<game::AffectedByGravity>(),
                                                            *source.GetComponent<game::GravitySource>());
    // NaN compares unequal even to itself, so this fails if it reaches a single component of the
    // force.
    EXPECT_EQ(force, Vec3(0));
}

}  // namespace
