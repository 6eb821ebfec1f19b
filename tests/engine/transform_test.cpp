// Placement maths and the hierarchy operations components use.

#include <gtest/gtest.h>

#include "engine/core/world.hpp"

namespace {

// Checks how position, angle and scale combine from parent to child, and what a new parent, axis
// or sibling order does to them. Each test reads its results straight after the calls, with no
// frame run between. Vectors are compared within a tolerance because rotation in float leaves
// small rounding errors.
constexpr float kTolerance = 1e-4f;

void ExpectNear(const engine::Vec3& a, const engine::Vec3& b) {
    EXPECT_NEAR(a.x, b.x, kTolerance);
    EXPECT_NEAR(a.y, b.y, kTolerance);
    EXPECT_NEAR(a.z, b.z, kTolerance);
}

TEST(TransformTest, ChildPlacementComposesWithTheParents) {
    engine::World world;
    auto& parent = world.CreateObject("Parent");
    auto& child = world.CreateObject("Child", &parent.transform());
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetZAngle(90);
    parent.transform().SetLocalScale(2);
    child.transform().SetLocalPosition({1, 0, 0});
    // Scale comes first, then rotation, then translation: (1, 0, 0) doubles to (2, 0, 0), turns by
    // 90 degrees to (0, 2, 0) and moves by the parent's 10 to (10, 2, 0).
    ExpectNear(child.transform().position(), {10, 2, 0});
    EXPECT_NEAR(child.transform().zAngle(), 90, kTolerance);
    ExpectNear(child.transform().InverseTransformPoint({10, 2, 0}), {0, 0, 0});
}

TEST(TransformTest, ReparentingKeepsTheWorldPlacementOrTheLocalOneAsAsked) {
    engine::World world;
    auto& a = world.CreateObject("A");
    auto& b = world.CreateObject("B");
    auto& c = world.CreateObject("C");
    a.transform().SetPosition({5, 5, 0});
    b.transform().SetPosition({1, 2, 0});
    b.transform().SetParent(&a.transform(), true);
    ExpectNear(b.transform().position(), {1, 2, 0});
    c.transform().SetLocalPosition({1, 2, 0});
    // With false the local position stays (1, 2, 0) and now counts from A, giving (5 + 1, 5 + 2,
    // 0).
    c.transform().SetParent(&a.transform(), false);
    ExpectNear(c.transform().position(), {6, 7, 0});
}

TEST(TransformTest, AxesCanBeTurnedToPointAlongAVector) {
    engine::World world;
    auto& go = world.CreateObject("Arrow");
    // Only the direction counts: the length 3 is dropped, and right comes back as a unit vector.
    go.transform().SetRight({0, -3, 0});
    ExpectNear(go.transform().right(), {0, -1, 0});
    EXPECT_NEAR(go.transform().zAngle(), -90, kTolerance);
    go.transform().SetUp({-1, 0, 0});
    ExpectNear(go.transform().up(), {-1, 0, 0});
}

TEST(TransformTest, SiblingOrderCanBeChanged) {
    engine::World world;
    auto& parent = world.CreateObject("P");
    world.CreateObject("first", &parent.transform());
    auto& last = world.CreateObject("last", &parent.transform());
    last.transform().SetAsFirstSibling();
    EXPECT_EQ(parent.transform().GetChild(0)->gameObject().name(), "last");
    EXPECT_EQ(last.transform().GetSiblingIndex(), 0);
}

}  // namespace
