// Authored curves evaluate as their keys say, between and beyond them.

#include <gtest/gtest.h>

#include "engine/math/curve.hpp"

namespace {

// Samples the preset curves and one built from three keys, comparing values at the keys, between
// them and outside the unit interval.
TEST(CurveTest, PresetsAndKeysEvaluateOnTheUnitInterval) {
    engine::Curve linear = engine::Curve::Linear();
    EXPECT_FLOAT_EQ(linear.Evaluate(0.25f), 0.25f);
    engine::Curve ease = engine::Curve::EaseInOut();
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
    // Inputs beyond the ends take the end values: -1 gives 0, 2 gives 1.
    EXPECT_FLOAT_EQ(ease.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(ease.Evaluate(2), 1);
    engine::Curve overshoot = engine::Curve::Smooth({{0, 0}, {0.7f, 1.2f}, {1, 1}});
    EXPECT_FLOAT_EQ(overshoot.Evaluate(0.7f), 1.2f);
    EXPECT_FLOAT_EQ(overshoot.Evaluate(1), 1);
}

}  // namespace
