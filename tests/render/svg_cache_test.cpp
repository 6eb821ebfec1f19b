// The SVG raster cache: exact sizes for steady requests, size steps while sizes change, a
// small rasterization budget per frame, and release of textures no longer drawn.

#include <gtest/gtest.h>

#include "engine/render/svg_cache.hpp"
#include "render/render_fixture.hpp"

namespace {

using engine::SvgCache;

TEST(SvgCacheSteps, StepsAreAQuarterOctaveApartAboveEightPixels) {
    const std::pair<int, int> cases[] = {{1, 1}, {8, 8}, {9, 10}, {64, 64}, {65, 77}, {100, 108}, {128, 128}};
    for (auto [pixels, step] : cases)
        EXPECT_EQ(SvgCache::StepSize(pixels), step) << pixels;
}

class SvgCacheTest : public ::testing::Test {
protected:
    // Rasterized widths may round up by a pixel.
    static void ExpectWidth(int actual, int expected) { EXPECT_NEAR(actual, expected, 1); }
    int Width(SDL_Texture* texture) {
        int w = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, nullptr);
        return w;
    }
    testing_support::RenderFixture r;
    engine::Svg art = r.test.world.assets().Load<engine::SvgAsset>("art/showcase/disc.svg");
    SvgCache cache{r.sdl()};
};

TEST_F(SvgCacheTest, ASteadySizeGetsItsOwnTextureAfterTwoFrames) {
    cache.BeginFrame();
    ExpectWidth(Width(cache.Get(*art, 50, 50)), 50);  // new art: rasterized at once
    cache.BeginFrame();
    ExpectWidth(Width(cache.Get(*art, 60, 60)), 64);  // a new size: its step
    cache.BeginFrame();
    ExpectWidth(Width(cache.Get(*art, 60, 60)), 60);  // the same size again: exact
    EXPECT_EQ(cache.textureCount(), 3);
}

TEST_F(SvgCacheTest, AChangingSizeIsServedFromStepsWithinTheBudget) {
    // Zooming: 100 sizes, one new each frame, rasterize only the steps they fall in.
    for (int size = 100; size < 200; ++size) {
        cache.BeginFrame();
        int width = Width(cache.Get(*art, size, size));
        EXPECT_GE(width, size);
        EXPECT_LE(width, SvgCache::StepSize(size) + 1);
    }
    EXPECT_LE(cache.textureCount(), 6);  // the first size and five steps
    // Many new sizes in one frame: a few rasterizations, the rest drawn from what is there.
    cache.BeginFrame();
    int before = cache.textureCount();
    for (int size = 300; size <= 800; size += 100)  // six different steps
        EXPECT_NE(cache.Get(*art, size, size), nullptr);
    EXPECT_EQ(cache.textureCount() - before, SvgCache::RasterizationsPerFrame);
}

TEST_F(SvgCacheTest, TexturesNotDrawnForAWhileAreReleased) {
    cache.BeginFrame();
    cache.Get(*art, 40, 40);
    for (int i = 0; i < SvgCache::UnusedFramesKept; ++i)
        cache.BeginFrame();
    EXPECT_EQ(cache.textureCount(), 1);
    cache.BeginFrame();
    EXPECT_EQ(cache.textureCount(), 0);
}

}  // namespace
