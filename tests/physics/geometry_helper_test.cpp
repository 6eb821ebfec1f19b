// The even-odd point-in-polygon test and the angle from one point to another.

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "game/physics/geometry_helper.hpp"

namespace {

using engine::Vec2;
using game::GeometryHelper;

// Checks point-in-polygon answers on a square, an L shape and an empty outline, and then the
// signed angle between two points.
struct Probe {
    Vec2 point;
    bool inside;
};

class PointInPolygonTest : public ::testing::TestWithParam<Probe> {};

TEST_P(PointInPolygonTest, InTheUnitSquare) {
    const std::vector<Vec2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    EXPECT_EQ(GeometryHelper::IsPointInPolygon(GetParam().point, square), GetParam().inside);
}

// The last point lies just inside the bottom right corner; the two outside ones are right of and
// below the square.
INSTANTIATE_TEST_SUITE_P(Points, PointInPolygonTest,
                         ::testing::Values(Probe{{0.5f, 0.5f}, true}, Probe{{1.5f, 0.5f}, false},
                                           Probe{{0.5f, -0.5f}, false}, Probe{{0.99f, 0.01f}, true}));

TEST(GeometryHelperTest, APointIsInsideAConcavePolygonOnlyOutsideItsNotch) {
    // An L whose notch is the upper right quarter: (3, 3) is within the bounding box but outside
    // the shape.
    const std::vector<Vec2> ell{{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}};
    EXPECT_TRUE(GeometryHelper::IsPointInPolygon({1, 3}, ell));
    EXPECT_FALSE(GeometryHelper::IsPointInPolygon({3, 3}, ell));
}

TEST(GeometryHelperTest, NothingIsInsideAnEmptyPolygon) {
    EXPECT_FALSE(GeometryHelper::IsPointInPolygon({0, 0}, {}));
}

TEST(GeometryHelperTest, TheAngleIsTheDirectionFromTheFirstPointToTheSecond) {
    constexpr float pi = std::numbers::pi_v<float>;
    // The offset is second minus first, here (0, 2); swapping the points would give -pi / 2.
    EXPECT_FLOAT_EQ(GeometryHelper::AngleInRadians({1, 1, 0}, {1, 3, 0}), pi / 2);
    EXPECT_FLOAT_EQ(GeometryHelper::AngleInRadians({1, 1, 0}, {0, 1, 0}), pi);
    EXPECT_FLOAT_EQ(GeometryHelper::AngleInRadians({0, 0, 0}, {1, -1, 0}), -pi / 4);
}

}  // namespace
