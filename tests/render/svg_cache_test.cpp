// The SVG raster cache: exact sizes for steady requests, size steps while sizes change, a
// small rasterization budget per frame, large art kept on steps and reduced at first, tints
// baked once steady, release of textures no longer drawn or over the memory cap, and first
// rasters made elsewhere.

#include <gtest/gtest.h>

#include "engine/json/content_error.hpp"
#include "engine/render/quad_drawing.hpp"
#include "engine/render/svg_cache.hpp"
#include "engine/render/svg_raster.hpp"
#include "render/render_fixture.hpp"
#include "support/temp_dir.hpp"

namespace {

using engine::Color;
using engine::SvgCache;
using engine::TintedTexture;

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

TEST_F(SvgCacheTest, LargeArtStartsReducedAndWaitsLongerForItsExactSize) {
    cache.BeginFrame();
    SDL_Texture* first = cache.Get(*art, 2000, 2000);
    EXPECT_LE(Width(first), 1025) << "a reduced first texture";
    int frames = 1;
    while (Width(cache.Get(*art, 2000, 2000)) != 2000 && frames < 100) {
        cache.BeginFrame();
        ++frames;
    }
    EXPECT_GT(frames, 10) << "large sizes settle later than small ones";
    EXPECT_LE(frames, 32);
    // Zooming through large sizes near one at hand draws that one.
    int held = cache.textureCount();
    for (int size = 1800; size > 1500; size -= 20) {
        cache.BeginFrame();
        EXPECT_GE(Width(cache.Get(*art, size, size)), size);
    }
    EXPECT_EQ(cache.textureCount(), held);
    // One large rasterization uses up a frame's budget.
    cache.BeginFrame();
    int before = cache.textureCount();
    for (int size : {1200, 1400, 100, 101})
        cache.Get(*art, size, size);
    EXPECT_EQ(cache.textureCount() - before, 1);
}

TEST_F(SvgCacheTest, ASteadyTintIsBakedAndAChangingOneIsNot) {
    Color orange{1, 0.6f, 0.2f, 0.5f};
    cache.BeginFrame();
    TintedTexture first = cache.GetTinted(*art, 40, 40, orange);
    EXPECT_TRUE(first.tint == orange) << "tinted while drawn at first";
    cache.BeginFrame();
    TintedTexture baked = cache.GetTinted(*art, 40, 40, orange);
    EXPECT_TRUE(baked.tint == Color::White());
    EXPECT_NE(baked.texture, first.texture);

    // Drawn, the baked texture shows what the tinted plain one does.
    auto centre = [&](const TintedTexture& t) {
        SDL_SetRenderDrawColor(r.sdl(), 0, 0, 0, 255);
        SDL_RenderClear(r.sdl());
        SDL_Color c = engine::ToSdlColor(t.tint);
        SDL_SetTextureColorMod(t.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t.texture, c.a);
        SDL_Rect target{0, 0, 40, 40};
        SDL_RenderCopy(r.sdl(), t.texture, nullptr, &target);
        SDL_RenderPresent(r.sdl());
        return r.Pixel(20, 20);
    };
    EXPECT_TRUE(testing_support::Near(centre(baked), centre(first), 2));

    int before = cache.textureCount();
    for (int frame = 0; frame < 10; ++frame) {  // a fade
        cache.BeginFrame();
        Color fading{1, 1, 1, 0.9f - 0.05f * static_cast<float>(frame)};
        EXPECT_TRUE(cache.GetTinted(*art, 40, 40, fading).tint == fading);
    }
    EXPECT_EQ(cache.textureCount(), before);
}

TEST_F(SvgCacheTest, OverTheMemoryCapTheLeastRecentlyDrawnTexturesGo) {
    SvgCache capped(r.sdl(), 5 * 100 * 100);
    for (int size = 100; size < 110; ++size)  // ten settled sizes, 100 x 100 pixels or more
        for (int frame = 0; frame < 3; ++frame) {
            capped.BeginFrame();
            capped.Get(*art, size, size);
        }
    capped.BeginFrame();
    EXPECT_LE(capped.cachedPixels(), 5 * 100 * 100);
    EXPECT_LE(capped.textureCount(), 4);
    EXPECT_EQ(Width(capped.Get(*art, 109, 109)), 109) << "the last drawn stays";
}

// Limits from the screen: sizes beyond the longest side are served at it, and a lower cap
// releases at once what was not drawn in the last frame.
TEST_F(SvgCacheTest, LimitsSetLaterBoundTheLongestSideAndTheMemory) {
    cache.SetLimits(SvgCache::MaxCachedPixels, 300);
    cache.BeginFrame();
    ExpectWidth(Width(cache.Get(*art, 1200, 1200)), 300);
    cache.BeginFrame();
    cache.Get(*art, 200, 200);
    cache.Get(*art, 40, 40);
    cache.BeginFrame();
    cache.Get(*art, 40, 40);
    cache.SetLimits(100 * 100, 300);
    cache.BeginFrame();
    EXPECT_LE(cache.cachedPixels(), 100 * 100);
    EXPECT_EQ(Width(cache.Get(*art, 40, 40)), 40) << "the texture drawn last stays";
}

TEST_F(SvgCacheTest, ATrimmingCacheKeepsOnlyTheArtsBoundsAndWhereTheyLie) {
    SvgCache trimming(r.sdl(), SvgCache::MaxCachedPixels, true);
    engine::Svg margin = r.test.world.assets().Load<engine::SvgAsset>("art/margin_dot.svg");
    trimming.BeginFrame();
    TintedTexture trimmed = trimming.GetTinted(*margin, 100, 100, Color::White());
    EXPECT_NEAR(Width(trimmed.texture), 30, 1);
    EXPECT_NEAR(trimmed.part.x, 0.6, 0.011);
    EXPECT_NEAR(trimmed.part.y, 0.1, 0.011);
    EXPECT_NEAR(trimmed.part.w, 0.3, 0.011);

    // Drawn over its part of a quad, the square lands where the whole raster puts it.
    engine::PixelQuad quad{{300, 300}, {100, 0}, {0, -100}};
    engine::DrawTexture(r.sdl(), r.frame->compositor(), trimmed.texture, engine::PartOf(quad, trimmed.part),
                        trimmed.tint);
    SDL_RenderPresent(r.sdl());
    EXPECT_TRUE(testing_support::Near(r.Pixel(325, 275), {255, 0, 0}));  // inside the square
    EXPECT_EQ(r.Pixel(305, 275), (testing_support::Rgb{0, 0, 0}));       // left of it
    EXPECT_EQ(r.Pixel(325, 295), (testing_support::Rgb{0, 0, 0}));       // below it

    EXPECT_EQ(Width(cache.Get(*margin, 100, 100)), 100) << "a cache that does not trim keeps it whole";
}

// Rasterized on the worker thread: the art at hand is drawn until the raster comes, exactly
// when due on schedule, or whenever it is done.
TEST_F(SvgCacheTest, LargeRastersComeFromTheWorkerWhileTheTextureAtHandServes) {
    SvgCache scheduled(r.sdl(), SvgCache::MaxCachedPixels, true, engine::Rasterizing::OnSchedule);
    auto width = [&](int size) {
        scheduled.BeginFrame();
        return Width(scheduled.GetTinted(*art, size, size, Color::White()).texture);
    };
    ExpectWidth(width(300), 300);                    // art drawn for the first time: rasterized at once
    ExpectWidth(width(40), SvgCache::StepSize(40));  // a small size: its step, in the frame
    static_assert(SvgCache::FramesOnSchedule == 2);
    // 500 pixels: its step (512) is asked for at once, the size itself once it has settled
    // seven frames later (a size for the worker waits six frames, and one for its pixels);
    // each comes two frames after it was asked for.
    const int expected[] = {300, 300, 512, 512, 512, 512, 512, 512, 512, 500};
    for (int frame = 0; frame < static_cast<int>(std::size(expected)); ++frame) {
        SCOPED_TRACE(frame);
        ExpectWidth(width(500), expected[frame]);
    }

    SvgCache live(r.sdl(), SvgCache::MaxCachedPixels, false, engine::Rasterizing::WhenReady);
    live.BeginFrame();
    live.Get(*art, 300, 300);
    int served = 0;
    for (int frame = 0; frame < 2000 && served < 499; ++frame) {
        live.BeginFrame();
        served = Width(live.Get(*art, 500, 500));
        if (served < 499) SDL_Delay(1);
    }
    EXPECT_GE(served, 499) << "the larger raster came once done";
}

// Many small shapes: a long text, tens of milliseconds to parse at any size.
engine::SvgAsset CostlyArt() {
    std::string text = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">)";
    while (text.size() <= SvgCache::LargestTextInFrame)
        text +=
            R"(<circle cx="50" cy="50" r=")" + std::to_string(text.size() % 50 + 1) + R"(" fill="#fa3"/>)";
    return {"art/costly.svg", text + "</svg>", 100, 100};
}

// Every raster of costly art, its first one too, comes from the worker, one at a time; the
// frame never waits for one in a window, and on schedule each comes when due.
TEST_F(SvgCacheTest, CostlyArtComesFromTheWorkerFromItsFirstRasterOn) {
    const engine::SvgAsset costly = CostlyArt();
    EXPECT_NE(cache.Get(costly, 40, 40), nullptr) << "without a worker it is drawn at once";

    SvgCache scheduled(r.sdl(), SvgCache::MaxCachedPixels, false, engine::Rasterizing::OnSchedule);
    static_assert(SvgCache::FramesOnSchedule == 2);
    // 40 pixels first, then 60: its step (64) is asked for at once, 60 itself only once the
    // step has come, two frames after each was asked for. 0: nothing drawn yet.
    const std::pair<int, int> frames[] = {{40, 0},  {40, 0},  {40, 40}, {60, 40},
                                          {60, 40}, {60, 64}, {60, 64}, {60, 60}};
    for (size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE(i);
        scheduled.BeginFrame();
        SDL_Texture* texture = scheduled.Get(costly, frames[i].first, frames[i].first);
        if (frames[i].second == 0)
            EXPECT_EQ(texture, nullptr);
        else
            ExpectWidth(Width(texture), frames[i].second);
    }

    SvgCache live(r.sdl(), SvgCache::MaxCachedPixels, false, engine::Rasterizing::WhenReady);
    live.BeginFrame();
    EXPECT_EQ(live.Get(costly, 40, 40), nullptr) << "not rasterized in the frame";
    SDL_Texture* drawn = nullptr;
    for (int frame = 0; frame < 2000 && !drawn; ++frame) {
        SDL_Delay(1);
        live.BeginFrame();
        drawn = live.Get(costly, 40, 40);
    }
    EXPECT_NE(drawn, nullptr) << "drawn once done";
}

TEST_F(SvgCacheTest, AnOfferedRasterServesNewArtUntilItsOwnSizesCome) {
    SvgCache scheduled(r.sdl(), SvgCache::MaxCachedPixels, false, engine::Rasterizing::OnSchedule);
    scheduled.Offer(*art, 16, 16, engine::RasterizeSvg(art->text, 16, 16));
    // New art would be rasterized at once; offered, it is drawn from what is at hand.
    scheduled.BeginFrame();
    ExpectWidth(Width(scheduled.Get(*art, 600, 600)), 16);
    for (int i = 0; i < SvgCache::FramesOnSchedule; ++i) {
        scheduled.BeginFrame();
        scheduled.Get(*art, 600, 600);
    }
    EXPECT_GT(Width(scheduled.Get(*art, 600, 600)), 16);
    // Art that has textures keeps them.
    int count = scheduled.textureCount();
    scheduled.Offer(*art, 24, 24, engine::RasterizeSvg(art->text, 24, 24));
    EXPECT_EQ(scheduled.textureCount(), count);
}

TEST(SvgAssetTest, AFileOverTheSizeLimitIsAContentErrorNamingIt) {
    testing_support::TempDir content;
    const std::string open = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)",
                      close = "</svg>";
    content.Write("art/fine.svg", open + std::string(1000, ' ') + close);
    content.Write("art/huge.svg", open + std::string(engine::SvgAsset::MaxFileBytes, ' ') + close);
    engine::Assets assets;
    assets.SetRoot(content.path().string());
    EXPECT_NO_THROW(assets.Load<engine::SvgAsset>("art/fine.svg"));
    try {
        assets.Load<engine::SvgAsset>("art/huge.svg");
        FAIL() << "loaded";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.file(), "art/huge.svg");
        EXPECT_NE(e.problem().find("more than the 1048576"), std::string::npos) << e.what();
    }
}

}  // namespace
