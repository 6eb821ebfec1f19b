// Collider shapes: two-sided edges, concave polygons, run-time radius, scale, and the
// outlines handed to a debug view.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/debug_draw.hpp"
#include "engine/json/content_error.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/edge_collider_2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/polygon_collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "physics/object_descriptions.hpp"
#include "support/test_world.hpp"

namespace {

using namespace object_descriptions;
using engine::Vec2;

class ColliderTest : public ::testing::Test {
protected:
    // Full bounciness keeps the ball moving after a hit, so one launch can test the walls many
    // times.
    engine::Rigidbody2D& Ball(Vec2 position, Vec2 velocity, float radius = 0.25f) {
        auto& o = t.Build(Object("Ball", position, {Rigidbody(), Circle(radius, {{"Bounciness", 1}})}));
        auto* body = o.GetComponent<engine::Rigidbody2D>();
        body->SetVelocity(velocity);
        return *body;
    }
    // Returns -1 when nothing lies within 100 units, so callers check for a miss with "less than
    // 0". The array has room for one hit, the first along the ray.
    float FirstHitDistance(Vec2 origin, Vec2 direction) {
        std::array<engine::RaycastHit2D, 1> hit;
        return t.world.system<engine::PhysicsWorld>().Raycast(origin, direction, 100, hit) ? hit[0].distance
                                                                                           : -1;
    }
    testing_support::TestWorld t;
};

// A closed square loop, 8 wide, around the origin, counter-clockwise.
const json kLoop = {{"type", "EdgeCollider2D"}, {"Points", {{-4, -4}, {4, -4}, {4, 4}, {-4, 4}, {-4, -4}}}};

// A start and a velocity; inside names the side of the loop on which the ball must stay
// throughout.
struct Launch {
    const char* name;
    Vec2 position;
    Vec2 velocity;
    bool inside;
};

class EdgeLoopTest : public ColliderTest, public ::testing::WithParamInterface<Launch> {};

TEST_P(EdgeLoopTest, NothingCrossesAClosedEdgeLoopFromEitherSide) {
    t.Build(Object("Wall", {0, 0}, {kLoop}));
    const Launch& launch = GetParam();
    auto& ball = Ball(launch.position, launch.velocity);
    // Checks after every step and stops at the first crossing, since a ball that got through and
    // came back would pass a check made only at the end.
    for (int step = 0; step < 300; ++step) {
        t.Steps(1);
        Vec2 p = ball.position();
        // Tests the ball's centre against the loop's half width of 4, so touching a wall does not
        // count as crossing.
        bool inside = std::abs(p.x) < 4 && std::abs(p.y) < 4;
        ASSERT_EQ(inside, launch.inside) << "step " << step << " at " << p.x << ", " << p.y;
    }
}

// The speeds are high for a ball of radius 0.25, to provoke tunnelling through the thin edges, and
// the corner launch meets two edges at once.
INSTANTIATE_TEST_SUITE_P(Launches, EdgeLoopTest,
                         ::testing::Values(Launch{"OutFromInsideRight", {0, 0}, {60, 7}, true},
                                           Launch{"OutFromInsideDown", {0, 0}, {3, -80}, true},
                                           Launch{"OutFromInsideCorner", {1, 1}, {50, 50}, true},
                                           Launch{"InFromOutside", {-7, 0.5f}, {70, 0}, false},
                                           Launch{"InFromOutsideAbove", {0.5f, 7}, {0, -70}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// If the shape were replaced by its convex hull, the slanted side from (4, 2) to (2, 4) would
// close the notch. The ray down at x = 3 would then stop at height 3, after 7 units and not 8.
TEST_F(ColliderTest, AConcavePolygonIsSplitAndKeepsItsNotchOpen) {
    // An L: a 4 by 4 square without its top-right 2 by 2 quarter.
    t.Build(
        {{"name", "L"},
         {"components",
          {{{"type", "PolygonCollider2D"}, {"Points", {{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}}}}}}});
    EXPECT_NEAR(FirstHitDistance({3, 10}, {0, -1}), 8, 0.02f);  // down into the notch: its floor
    EXPECT_NEAR(FirstHitDistance({10, 3}, {-1, 0}), 8, 0.02f);  // across the notch: its wall
    EXPECT_NEAR(FirstHitDistance({1, 10}, {0, -1}), 6, 0.02f);  // onto the top of the upright
}

TEST_F(ColliderTest, APolygonWhoseEdgesCrossIsAContentErrorAtItsPoints) {
    // In this order the edge (0, 0)-(2, 2) crosses the edge (2, 0)-(0, 2) at (1, 1).
    json bowTie = {
        {"name", "Bow"},
        {"components", {{{"type", "PolygonCollider2D"}, {"Points", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}}}}}};
    try {
        t.Build(bowTie);
        // Reached only if Build accepts the polygon.
        FAIL() << "no content error";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.pointer(), "/components/0/Points");
        EXPECT_EQ(e.problem(), "the polygon's edges cross each other");
    }
}

TEST_F(ColliderTest, ACircleOfRadiusZeroTouchesNothingUntilItGrows) {
    // Authored radii are above 0 (a content error otherwise); code may shrink one to nothing.
    auto& post = t.Build(Object("Post", {0, 0}, {Circle(0.5f)}));
    post.GetComponent<engine::CircleCollider2D>()->SetRadius(0);
    // A negative distance means the ray found nothing.
    EXPECT_LT(FirstHitDistance({-5, 0}, {1, 0}), 0);
    post.GetComponent<engine::CircleCollider2D>()->SetRadius(1);
    // The new radius counts at once, without a physics step: the ray starts 5 away and meets the
    // circle at 5 - 1 = 4.
    EXPECT_NEAR(FirstHitDistance({-5, 0}, {1, 0}), 4, 1e-4f);
}

TEST_F(ColliderTest, ShapesFollowTheScaleAndPlacementOfTheirObjects) {
    auto& post = t.Build(Object("Post", {0, 0}, {Rigidbody({{"BodyType", "Static"}})},
                                {Object("Knob", {2, 0}, {Circle(0.5f, {{"Offset", {1, 0}}})})}));
    post.transform().SetLocalScale(2);
    // A step runs after each transform change and before the ray is cast, so the shapes have taken
    // up the new placement.
    t.Steps(1);
    // The knob's centre: (2 + 1) x 2 = 6 from the post; its radius 0.5 x 2 = 1.
    EXPECT_NEAR(FirstHitDistance({10, 0}, {-1, 0}), 3, 1e-4f);
    post.transform().Find("Knob")->SetLocalPosition({0, 2, 0});
    t.Steps(1);
    // Now at (0 + 1, 2) x 2 = (2, 4).
    EXPECT_NEAR(FirstHitDistance({2, 10}, {0, -1}), 5, 1e-4f);
}

// Sorts outlines by kind: closed ones are kept whole as polygons, open ones only add their
// segments, which is one fewer than their points.
class OutlineRecorder : public engine::DebugDraw {
public:
    std::vector<std::vector<Vec2>> polygons;
    std::vector<std::pair<Vec2, float>> circles;
    int segments = 0;
    void Polyline(std::span<const Vec2> points, bool closed, const engine::Color&) override {
        if (closed)
            polygons.emplace_back(points.begin(), points.end());
        else
            segments += static_cast<int>(points.size()) - 1;
    }
    void Circle(Vec2 center, float radius, const engine::Color&) override {
        circles.push_back({center, radius});
    }
};

TEST_F(ColliderTest, TheOutlinesOfEveryColliderCanBeDrawn) {
    t.Build(Object("Box", {5, 0}, {Box({2, 2})}));
    t.Build(Object("Ball", {0, 3}, {Rigidbody(), Circle(0.5f)}));
    t.Build(Object("Wall", {0, 0}, {kLoop}));
    OutlineRecorder outlines;
    t.world.system<engine::PhysicsWorld>().DrawDebug(outlines);
    ASSERT_EQ(outlines.polygons.size(), 1u);
    ASSERT_EQ(outlines.polygons[0].size(), 4u);
    // Takes the extremes because the corner an outline starts from is not fixed. A box 2 wide
    // centred at x = 5 spans 4 to 6.
    auto [left, right] = std::minmax_element(outlines.polygons[0].begin(), outlines.polygons[0].end(),
                                             [](Vec2 a, Vec2 b) { return a.x < b.x; });
    EXPECT_NEAR(left->x, 4, 1e-5f);
    EXPECT_NEAR(right->x, 6, 1e-5f);
    ASSERT_EQ(outlines.circles.size(), 1u);
    EXPECT_EQ(outlines.circles[0], std::make_pair(Vec2(0, 3), 0.5f));
    // The wall repeats its first point at the end and is drawn as an open line: 5 points, 4
    // segments. It is therefore not among the polygons.
    EXPECT_EQ(outlines.segments, 4);
}

TEST_F(ColliderTest, EdgePointsStayReadableInTheCollidersOwnCoordinates) {
    auto& wall = t.Build({{"name", "Wall"}, {"position", {10, 10}}, {"scale", 2}, {"components", {kLoop}}});
    const auto& points = wall.GetComponent<engine::EdgeCollider2D>()->points();
    ASSERT_EQ(points.size(), 5u);
    // With the object at (10, 10) and scaled by 2, this corner lies at (18, 18) in the world, but
    // points() must return it as authored.
    EXPECT_EQ(points[2], Vec2(4, 4));
}

}  // namespace
