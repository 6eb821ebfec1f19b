// The range ring: its points 3 degrees apart at a radius of 16 (wider steps on smaller rings),
// accumulated in single precision, closed only as a full circle; rebuilt by SetRange.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/line_renderer.hpp"
#include "game/hud/range_indicator.hpp"
#include "support/param_name.hpp"
#include "support/test_world.hpp"

namespace {

// One ring and the line expected for it. The step is 3 * 16 / range degrees. An open arc has a
// point at both ends, so 90 degrees at 3 each give 31 points, while a full circle leaves out the
// point that would repeat the first: 120, not 121.
struct RingCase {
    const char* name;
    float range;
    float arc;
    int points;
    // On a full circle this is one step short of the start. A radius of 10 has steps of 4.8
    // degrees and 75 points, so the last lies at 74 * 4.8 = 355.2.
    float lastDegrees;
    bool loop;
};

// The result lies between -180 and 180, so a point at 357 degrees comes out as -3.
float Degrees(const engine::Vec3& p) {
    return std::atan2(p.y, p.x) * 180 / 3.14159265f;
}

class RangeIndicatorTest : public ::testing::TestWithParam<RingCase> {};

TEST_P(RangeIndicatorTest, BuildsItsLineWhenLoaded) {
    const RingCase& p = GetParam();
    testing_support::TestWorld t;
    // The ring stands away from the origin while its points are expected around zero, which shows
    // that they are local to the object.
    engine::GameObject& ring =
        t.Build({{"name", "Ring"},
                 {"position", {5, 5}},
                 {"components",
                  {{{"type", "LineRenderer"}},
                   {{"type", "RangeIndicator"}, {"Range", p.range}, {"Arc", p.arc}, {"Color", "#3ee0ff"}}}}});
    const auto& line = *ring.GetComponent<engine::LineRenderer>();
    ASSERT_EQ(line.positionCount(), p.points);
    EXPECT_EQ(line.Loop, p.loop);
    EXPECT_FALSE(line.UseWorldSpace);
    EXPECT_EQ(line.StartColor, engine::Color(0x3e / 255.0f, 0xe0 / 255.0f, 1));
    EXPECT_EQ(line.EndColor, line.StartColor);
    EXPECT_EQ(line.Points.front(), engine::Vec3(p.range, 0, 0));
    for (const engine::Vec3& point : line.Points)
        EXPECT_NEAR(glm::length(point), p.range, 1e-4f);
    EXPECT_NEAR(Degrees(line.Points[1]) - Degrees(line.Points[0]), 3 * 16 / p.range, 1e-3f);
    // Adding 360 before the remainder brings negative angles into range: -3 becomes 357, and both
    // 180 and -180 become 180.
    EXPECT_NEAR(std::fmod(Degrees(line.Points.back()) + 360, 360), p.lastDegrees, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Rings, RangeIndicatorTest,
    ::testing::Values(RingCase{"full circle of 16", 16, 360, 120, 357, true},
                      RingCase{"quarter of 16 ends on 90 degrees", 16, 90, 31, 90, false},
                      RingCase{"half of 16 ends on 180 degrees", 16, 180, 61, 180, false},
                      RingCase{"full circle of 10", 10, 360, 75, 355.2f, true}),
    [](const auto& info) { return testing_support::ParamName(info.param.name); });

TEST(RangeIndicatorTest, SetRangeRebuildsTheLine) {
    testing_support::TestWorld t;
    engine::GameObject& ring = t.Build(
        {{"name", "Ring"}, {"components", {{{"type", "LineRenderer"}}, {{"type", "RangeIndicator"}}}}});
    // The JSON gives no range, arc or colour, so the 120 points and the half-transparent red have
    // to come from this call, with the arc left at its default full circle.
    ring.GetComponent<game::RangeIndicator>()->SetRange(16, engine::Color(1, 0, 0, 0.5f));
    const auto& line = *ring.GetComponent<engine::LineRenderer>();
    EXPECT_EQ(line.positionCount(), 120);
    EXPECT_EQ(line.StartColor, engine::Color(1, 0, 0, 0.5f));
    EXPECT_EQ(line.EndColor, engine::Color(1, 0, 0, 0.5f));
}

}  // namespace
