// Particle dots on the software renderer: a colour baked into the dot draws as the tinted
// white dot would, a frame bakes a bounded number of new colours, and unused ones are freed.

#include <gtest/gtest.h>

#include "engine/render/quad_drawing.hpp"
#include "engine/render/soft_dots.hpp"
#include "render/render_fixture.hpp"

namespace {

using engine::Color;
using engine::SoftDots;
using engine::TintedTexture;
using testing_support::Near;
using testing_support::Rgb;

// Asks a store of particle dots for textures by diameter and colour, and checks which ones are
// baked, shared, replaced by the white dot or freed. The store answers with a texture and a tint
// that belong together: a baked dot comes with white, the white dot with the colour asked for.
// DrawnCentre draws such a pair over black, so both kinds can be compared by their pixels.
class SoftDotsTest : public ::testing::Test {
protected:
    Rgb DrawnCentre(const TintedTexture& dot, int diameter) {
        SDL_SetRenderDrawColor(r.sdl(), 0, 0, 0, 255);
        SDL_RenderClear(r.sdl());
        SDL_Color c = engine::ToSdlColor(dot.tint);
        // The modulation stays on a texture between draws, so colour and alpha are both set before
        // the copy.
        SDL_SetTextureColorMod(dot.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(dot.texture, c.a);
        SDL_Rect target{100, 100, diameter, diameter};
        SDL_RenderCopy(r.sdl(), dot.texture, nullptr, &target);
        SDL_RenderPresent(r.sdl());
        return r.Pixel(100 + diameter / 2, 100 + diameter / 2);
    }
    testing_support::RenderFixture r;
    // Destroyed before the fixture above it, while the renderer is still there.
    SoftDots dots{r.sdl()};
};

TEST_F(SoftDotsTest, ABakedColourDrawsLikeTheTintedWhiteDot) {
    Color orange{1, 0.55f, 0.2f, 0.7f};
    TintedTexture baked = dots.Tinted(16, orange);
    EXPECT_TRUE(baked.tint == Color::White()) << "drawn untinted";
    Rgb expected = DrawnCentre({dots.White(16), orange}, 16);
    EXPECT_TRUE(Near(DrawnCentre(baked, 16), expected, 6));
    EXPECT_EQ(dots.Tinted(16, {1, 0.56f, 0.2f, 0.7f}).texture, baked.texture) << "a close colour shares it";
}

TEST_F(SoftDotsTest, BakingIsBoundedPerFrameAndUnusedDotsAreFreed) {
    dots.BeginFrame();
    for (int i = 0; i < SoftDots::BakesPerFrame; ++i)
        dots.Tinted(1 + i % 40, {static_cast<float>(i / 40) / 8, 0, 1, 1});
    EXPECT_EQ(dots.bakedCount(), SoftDots::BakesPerFrame);
    Color oneMore{0.5f, 1, 0, 1};
    TintedTexture late = dots.Tinted(8, oneMore);
    EXPECT_EQ(late.texture, dots.White(8)) << "over the budget: the white dot";
    EXPECT_TRUE(late.tint == oneMore);

    // The first new frame brings a fresh budget, so the refused colour can be baked now. It is
    // asked for in each frame while the others go unused long enough to be freed.
    for (unsigned frame = 0; frame <= 2 * SoftDots::UnusedFramesKept; ++frame) {
        dots.BeginFrame();
        dots.Tinted(8, oneMore);
    }
    EXPECT_EQ(dots.bakedCount(), 1) << "only the dot still in use is kept";
}

TEST_F(SoftDotsTest, WhiteAndLargeDotsAreTintedWhenDrawn) {
    Color blue{0, 0, 1, 1};
    // One pixel above the largest baked size is enough to get the white dot with a tint.
    TintedTexture large = dots.Tinted(SoftDots::LargestBaked + 1, blue);
    EXPECT_EQ(large.texture, dots.White(SoftDots::LargestBaked + 1));
    EXPECT_TRUE(large.tint == blue);
    EXPECT_EQ(dots.Tinted(10, Color::White()).texture, dots.White(10));
    EXPECT_EQ(dots.bakedCount(), 0);
}

}  // namespace
