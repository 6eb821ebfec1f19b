// Raycasts: every collider along the segment, nearest first, one hit each, within the layer
// mask, into the caller's buffer.

#include <gtest/gtest.h>

#include <array>

#include "engine/core/layers.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "physics/object_descriptions.hpp"
#include "support/test_world.hpp"

namespace {

using namespace object_descriptions;
using engine::Vec2;

class RaycastTest : public ::testing::Test {
protected:
    // Along the x axis: a box at 3, a trigger circle at 6, an edge zigzag at 9 (three
    // segments across the axis), a box on the "Water" layer at 12.
    void SetUp() override {
        t.Build(Object("Near", {3, 0}, {Box({1, 1})}));
        t.Build(Object("Area", {6, 0}, {Circle(0.5f, {{"IsTrigger", true}})}));
        t.Build(Object(
            "Zigzag", {9, 0},
            {{{"type", "EdgeCollider2D"}, {"Points", {{-0.5f, -1}, {0, 1}, {0.25f, -1}, {0.5f, 1}}}}}));
        auto water = Object("Deep", {12, 0}, {Box({1, 1})});
        water["layer"] = "Water";
        t.Build(water);
    }
    int Cast(std::span<engine::RaycastHit2D> hits, unsigned mask = engine::Layers::AllMask) {
        return t.world.system<engine::PhysicsWorld>().Raycast({0, 0}, {2, 0}, 20, hits, mask);
    }
    static std::string Name(const engine::RaycastHit2D& hit) { return hit.collider->gameObject().name(); }
    testing_support::TestWorld t;
};

TEST_F(RaycastTest, ReportsEveryColliderOnceNearestFirstWithPointAndDistance) {
    std::array<engine::RaycastHit2D, 8> hits;
    ASSERT_EQ(Cast(hits), 4);
    EXPECT_EQ(Name(hits[0]), "Near");
    EXPECT_EQ(Name(hits[1]), "Area");  // trigger areas are hit too
    EXPECT_EQ(Name(hits[2]), "Zigzag");
    EXPECT_EQ(Name(hits[3]), "Deep");
    EXPECT_NEAR(hits[0].distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hits[0].point.x, 2.5f, 1e-4f);
    EXPECT_NEAR(hits[2].distance, 8.75f, 1e-4f);  // the zigzag's first segment, crossing at x = -0.25
}

TEST_F(RaycastTest, KeepsTheNearestHitsThatFitTheBuffer) {
    std::array<engine::RaycastHit2D, 2> hits;
    ASSERT_EQ(Cast(hits), 2);
    EXPECT_EQ(Name(hits[0]), "Near");
    EXPECT_EQ(Name(hits[1]), "Area");
}

TEST_F(RaycastTest, SkipsCollidersOutsideTheLayerMask) {
    std::array<engine::RaycastHit2D, 8> hits;
    ASSERT_EQ(Cast(hits, engine::Layers::Mask("Water")), 1);
    EXPECT_EQ(Name(hits[0]), "Deep");
    EXPECT_EQ(Cast(hits, engine::Layers::Mask("Default")), 3);
}

TEST_F(RaycastTest, AShortSegmentEndsBeforeFartherColliders) {
    std::array<engine::RaycastHit2D, 8> hits;
    EXPECT_EQ(t.world.system<engine::PhysicsWorld>().Raycast({0, 0}, {1, 0}, 2.4f, hits), 0);
    EXPECT_EQ(t.world.system<engine::PhysicsWorld>().Raycast({0, 0}, {1, 0}, 2.6f, hits), 1);
}

}  // namespace
