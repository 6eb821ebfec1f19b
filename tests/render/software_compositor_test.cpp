// Copies composed by the software compositor: every pixel comes out as SDL's own blitters
// would draw it, in each blend mode and modulation, clipped as SDL clips, in drawing order;
// what it cannot compose is left to SDL.

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "engine/render/software_compositor.hpp"
#include "engine/render/texture_upload.hpp"
#include "render/render_fixture.hpp"

namespace {

using engine::SoftwareCompositor;
using testing_support::Near;
using testing_support::Rgb;

// 23 x 9 pixels (rows that are not a whole number of four-pixel steps) sweeping through
// colours and every kind of alpha: clear, faint, half, nearly and fully opaque.
SDL_Surface* Swatch() {
    // The format packs a pixel into one Uint32, which the writes below rely on. The caller frees
    // the surface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 23, 9, 32, SDL_PIXELFORMAT_ARGB8888);
    // Each row starts three alphas further on, so x 0, y 1 takes index 3, which is 128. With 23
    // pixels to a row and seven alphas, every row meets them all.
    const Uint8 alphas[] = {0, 1, 40, 128, 200, 254, 255};
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x) {
            // The sum wraps at 256: at x 5, y 2, green is 185 + 106 + 91 = 382, stored as 126.
            auto channel = [&](int k) { return static_cast<Uint8>((x * 37 + y * 53 + k * 91) % 256); };
            // The pitch counts bytes, so it is divided by four to step in pixels; it may be wider
            // than the row itself.
            static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] = SDL_MapRGBA(
                surface->format, channel(0), channel(1), channel(2), alphas[(x + 3 * y) % std::size(alphas)]);
        }
    return surface;
}

// A backdrop of bands in several colours, under every copy.
void PaintBackdrop(SDL_Renderer* renderer) {
    // Without blending, the bands replace whatever was drawn before, so both halves of a
    // comparison start from equal pixels.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    for (int band = 0; band < 8; ++band) {
        // No channel leaves the range of a byte: the last band, 7, has red 252, green 45 and blue
        // 220.
        SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(band * 36), static_cast<Uint8>(255 - band * 30),
                               static_cast<Uint8>(band % 2 * 200 + 20), 255);
        // Eight bands of four rows fill rows 0 to 31, the height that Area reads back.
        SDL_Rect rect{0, band * 4, 200, 4};
        SDL_RenderFillRect(renderer, &rect);
    }
}

// The settings put on a texture for one run of the test; a modulation of 255 leaves a channel
// unchanged. The name ends up in the test's name, so it must be unique and hold only letters,
// digits and underscores.
struct Case {
    const char* name;
    SDL_BlendMode blend;
    SDL_Color modulation;
};

// Keeps one swatch as two textures, so that SDL can draw the reference and the compositor its own
// version under equal settings.
class SoftwareCompositorTest : public ::testing::TestWithParam<Case> {
protected:
    SoftwareCompositorTest() {
        SDL_Surface* swatch = Swatch();
        streaming_ = engine::CreateTextureFrom(r.sdl(), swatch);
        fixed_ = SDL_CreateTextureFromSurface(r.sdl(), swatch);  // static: only SDL draws it
        SDL_FreeSurface(swatch);
    }
    // The body runs before the members are destroyed, so the textures go while the fixture they
    // were made with is still there.
    ~SoftwareCompositorTest() override {
        SDL_DestroyTexture(streaming_);
        SDL_DestroyTexture(fixed_);
    }
    static void Modulate(SDL_Texture* texture, const Case& c) {
        SDL_SetTextureBlendMode(texture, c.blend);
        SDL_SetTextureColorMod(texture, c.modulation.r, c.modulation.g, c.modulation.b);
        SDL_SetTextureAlphaMod(texture, c.modulation.a);
    }
    // The pixels of the 40 x 32 area the swatch is copied into.
    std::vector<Rgb> Area() {
        // SDL queues its drawing; presenting carries it out before the pixels are read.
        SDL_RenderPresent(r.sdl());
        std::vector<Rgb> pixels;
        // Pixels are stored row by row, so index i lies at x = i % 40, y = i / 40: index 245 is
        // (5, 6), the swatch's top left corner in the test below.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 40; ++x)
                pixels.push_back(r.Pixel(x, y));
        return pixels;
    }
    SoftwareCompositor& compositor() { return *r.frame->compositor(); }

    // Declared before the textures, so it is ready when the constructor needs its renderer.
    testing_support::RenderFixture r;
    SDL_Texture* streaming_ = nullptr;
    SDL_Texture* fixed_ = nullptr;
};

// Compares the whole area, not just the target, so a pixel written outside the swatch's place
// fails too.
TEST_P(SoftwareCompositorTest, ComposesEveryPixelAsSdlDoes) {
    const Case& c = GetParam();
    ASSERT_NE(r.frame->compositor(), nullptr);
    // The swatch's own size, because the compositor's Copy is given a place and no size; SDL must
    // not scale its copy either.
    SDL_Rect target{5, 6, 23, 9};

    PaintBackdrop(r.sdl());
    Modulate(fixed_, c);
    SDL_RenderCopy(r.sdl(), fixed_, nullptr, &target);
    std::vector<Rgb> bySdl = Area();

    // Covers SDL's copy with a fresh backdrop; otherwise the blending modes would draw the swatch
    // over itself.
    PaintBackdrop(r.sdl());
    Modulate(streaming_, c);
    ASSERT_TRUE(compositor().Copy(streaming_, nullptr, {target.x, target.y}));
    std::vector<Rgb> composed = Area();

    // SDL truncates where the compositor rounds.
    for (size_t i = 0; i < bySdl.size(); ++i)
        ASSERT_TRUE(Near(composed[i], bySdl[i], 3)) << "at " << i % 40 << ", " << i / 40;
    EXPECT_EQ(compositor().copies(), 1);
}

INSTANTIATE_TEST_SUITE_P(BlendModes, SoftwareCompositorTest,
                         ::testing::Values(Case{"Replace", SDL_BLENDMODE_NONE, {255, 255, 255, 255}},
                                           Case{"ReplaceTinted", SDL_BLENDMODE_NONE, {200, 90, 255, 128}},
                                           Case{"Blend", SDL_BLENDMODE_BLEND, {255, 255, 255, 255}},
                                           Case{"BlendFaded", SDL_BLENDMODE_BLEND, {255, 255, 255, 100}},
                                           Case{"BlendTinted", SDL_BLENDMODE_BLEND, {255, 140, 30, 220}},
                                           Case{"Add", SDL_BLENDMODE_ADD, {255, 255, 255, 255}},
                                           Case{"AddTinted", SDL_BLENDMODE_ADD, {60, 200, 255, 150}}),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// One fully opaque red texture, wide enough for the four-pixel steps.
SDL_Texture* Red(SDL_Renderer* renderer, int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // The fill value is a raw ARGB pixel: alpha ff, red ff, green and blue 0.
    SDL_FillRect(surface, nullptr, 0xffff0000);
    SDL_Texture* texture = engine::CreateTextureFrom(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

class CompositorPlacementTest : public ::testing::Test {
protected:
    void Clear() {
        SDL_SetRenderDrawColor(r.sdl(), 0, 0, 0, 255);
        // Clearing ignores the clip rectangle and the viewport, so the whole output turns black.
        SDL_RenderClear(r.sdl());
    }
    bool IsRed(int x, int y) { return r.Pixel(x, y) == Rgb{255, 0, 0}; }
    SoftwareCompositor& compositor() { return *r.frame->compositor(); }

    testing_support::RenderFixture r;
    const Rgb kBlack{0, 0, 0};
};

TEST_F(CompositorPlacementTest, ClipsToTheClipRectangleTheViewportAndTheOutput) {
    SDL_Texture* red = Red(r.sdl(), 40, 40);
    Clear();
    SDL_Rect clip{0, 0, 30, 30};
    SDL_RenderSetClipRect(r.sdl(), &clip);
    // The copy would span 10 to 49 both ways; the clip ends before 30, which leaves 10 to 29.
    EXPECT_TRUE(compositor().Copy(red, nullptr, {10, 10}));
    SDL_RenderSetClipRect(r.sdl(), nullptr);
    SDL_Rect viewport{600, 300, 100, 100};
    SDL_RenderSetViewport(r.sdl(), &viewport);  // copies are placed within it
    // In the output the copy starts at (680, 280). The viewport cuts off the rows above 300 and
    // the columns from 700, leaving 680 to 699 by 300 to 319.
    EXPECT_TRUE(compositor().Copy(red, nullptr, {80, -20}));
    SDL_RenderSetViewport(r.sdl(), nullptr);
    // Only the first 20 columns and rows fit in the 1280 x 720 output.
    EXPECT_TRUE(compositor().Copy(red, nullptr, {1260, 700}));
    EXPECT_TRUE(compositor().Copy(red, nullptr, {-100, -100})) << "out of sight: nothing to do";
    SDL_RenderPresent(r.sdl());

    EXPECT_TRUE(IsRed(10, 10));
    EXPECT_TRUE(IsRed(29, 29));
    EXPECT_EQ(r.Pixel(30, 20), kBlack) << "past the clip rectangle";
    EXPECT_TRUE(IsRed(680, 300));
    EXPECT_TRUE(IsRed(699, 319));
    EXPECT_EQ(r.Pixel(700, 310), kBlack) << "past the viewport";
    EXPECT_EQ(r.Pixel(690, 299), kBlack) << "above the viewport";
    EXPECT_TRUE(IsRed(1279, 719)) << "up to the output's corner";
    // The copy that was out of sight returned true but is not counted.
    EXPECT_EQ(compositor().copies(), 3);
    SDL_DestroyTexture(red);
}

TEST_F(CompositorPlacementTest, ASourceRectangleCopiesThePartOfTheTextureWithinIt) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, 0xff0000ff);
    SDL_Rect redQuarter{4, 4, 4, 4};
    SDL_FillRect(surface, &redQuarter, 0xffff0000);
    SDL_Texture* texture = engine::CreateTextureFrom(r.sdl(), surface);
    SDL_FreeSurface(surface);
    Clear();
    // Only 4 x 4 pixels of this lie in the texture, so the copy ends at 103 and is not stretched
    // to ten pixels.
    SDL_Rect source{4, 4, 10, 10};  // reaching past the texture
    EXPECT_TRUE(compositor().Copy(texture, &source, {100, 100}));
    SDL_RenderPresent(r.sdl());
    // Would be blue if the copy began at the texture's corner instead of the source's.
    EXPECT_TRUE(IsRed(100, 100));
    EXPECT_TRUE(IsRed(103, 103));
    EXPECT_EQ(r.Pixel(104, 100), kBlack);
    EXPECT_EQ(r.Pixel(99, 100), kBlack);
    SDL_DestroyTexture(texture);
}

TEST_F(CompositorPlacementTest, KeepsTheOrderOfDrawingWithSdl) {
    SDL_Texture* red = Red(r.sdl(), 20, 20);
    Clear();
    SDL_SetRenderDrawBlendMode(r.sdl(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r.sdl(), 0, 0, 255, 255);
    SDL_Rect under{0, 0, 50, 50}, over{15, 15, 50, 50};
    SDL_RenderFillRect(r.sdl(), &under);  // queued by SDL, drawn before the copy
    compositor().Copy(red, nullptr, {10, 10});
    SDL_SetRenderDrawColor(r.sdl(), 0, 255, 0, 255);
    SDL_RenderFillRect(r.sdl(), &over);
    SDL_RenderPresent(r.sdl());
    // Lies in both the blue and the red square; it would be blue if SDL's queued fill were carried
    // out after the copy.
    EXPECT_TRUE(IsRed(12, 12));
    EXPECT_EQ(r.Pixel(5, 5), (Rgb{0, 0, 255}));
    EXPECT_EQ(r.Pixel(20, 20), (Rgb{0, 255, 0}));
    SDL_DestroyTexture(red);
}

TEST_F(CompositorPlacementTest, LeavesToSdlWhatItCannotCompose) {
    SDL_Texture* red = Red(r.sdl(), 20, 20);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* fixed = SDL_CreateTextureFromSurface(r.sdl(), surface);
    SDL_FreeSurface(surface);
    SDL_Texture* target =
        SDL_CreateTexture(r.sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 20, 20);

    EXPECT_FALSE(compositor().Copy(fixed, nullptr, {0, 0})) << "a static texture";
    SDL_SetTextureBlendMode(red, SDL_BLENDMODE_MOD);
    EXPECT_FALSE(compositor().Copy(red, nullptr, {0, 0})) << "a blend mode of its own";
    // Each setting is put back before the next check, so that every refusal has a single cause.
    SDL_SetTextureBlendMode(red, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(r.sdl(), target);
    EXPECT_FALSE(compositor().Copy(red, nullptr, {0, 0})) << "drawing into a texture";
    SDL_SetRenderTarget(r.sdl(), nullptr);
    SDL_RenderSetScale(r.sdl(), 2, 2);
    EXPECT_FALSE(compositor().Copy(red, nullptr, {0, 0})) << "a scaled output";
    SDL_RenderSetScale(r.sdl(), 1, 1);

    // A second compositor on the same renderer, given nothing else to draw to.
    SoftwareCompositor windowless(r.sdl());
    EXPECT_FALSE(windowless.Copy(red, nullptr, {0, 0})) << "no output surface to draw to";
    EXPECT_EQ(compositor().copies(), 0);
    SDL_DestroyTexture(target);
    SDL_DestroyTexture(fixed);
    SDL_DestroyTexture(red);
}

}  // namespace
