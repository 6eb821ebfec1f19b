// Panning and distance attenuation of sources from the listener, and the pitch resampler.

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/resample.hpp"
#include "engine/audio/spatial_mix.hpp"

namespace {

using engine::Vec2;

struct SpatialCase {
    Vec2 offset;
    float blend;
    float gain;
    float pan;
};

class SpatializeTest : public ::testing::TestWithParam<SpatialCase> {};

// Distances from 5 (full volume) to 45 (silent).
TEST_P(SpatializeTest, GivesGainAndPan) {
    const SpatialCase& c = GetParam();
    engine::SpatialMix mix = engine::Spatialize(c.offset, c.blend, 5, 45);
    EXPECT_NEAR(mix.gain, c.gain, 1e-5);
    EXPECT_NEAR(mix.pan, c.pan, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpatializeTest,
                         ::testing::Values(SpatialCase{{30, 0}, 0, 1, 0},         // 2D ignores the place
                                           SpatialCase{{0, 0}, 1, 1, 0},          // at the listener
                                           SpatialCase{{2.5f, 0}, 1, 1, 0.5f},    // near: pan grows with x
                                           SpatialCase{{-25, 0}, 1, 0.5f, -1},    // halfway out, on the left
                                           SpatialCase{{0, 25}, 1, 0.5f, 0},      // straight above
                                           SpatialCase{{15, 20}, 1, 0.5f, 0.6f},  // direction decides the pan
                                           SpatialCase{{60, 0}, 1, 0, 1},         // beyond the range
                                           SpatialCase{{-25, 0}, 0.5f, 0.75f, -0.5f}));

struct PanCase {
    float pan;
    int left;
    int right;
};

class PanGainsTest : public ::testing::TestWithParam<PanCase> {};

TEST_P(PanGainsTest, KeepTheCentreFullAndFadeTheFarSide) {
    engine::StereoGains g = engine::PanGains(GetParam().pan);
    EXPECT_EQ(g.left, GetParam().left);
    EXPECT_EQ(g.right, GetParam().right);
}

INSTANTIATE_TEST_SUITE_P(Pans, PanGainsTest,
                         ::testing::Values(PanCase{0, 255, 255}, PanCase{1, 0, 255}, PanCase{-1, 255, 0},
                                           PanCase{0.5f, 128, 255}, PanCase{-2, 255, 0}));

TEST(ResampleTest, RaisingThePitchShortensTheSoundAndLoweringItInterpolates) {
    std::vector<int16_t> stereo{0, 100, 10, 110, 20, 120, 30, 130};
    EXPECT_EQ(engine::Resample(stereo.data(), 4, 2, 2), (std::vector<int16_t>{0, 100, 20, 120}));
    std::vector<int16_t> mono{0, 10, 20};
    EXPECT_EQ(engine::Resample(mono.data(), 3, 1, 0.5f), (std::vector<int16_t>{0, 5, 10, 15, 20, 20}));
}

}  // namespace
