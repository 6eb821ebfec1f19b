// Copying textures over quads: a scaled copy reaching past the output shows the same texels
// where they land on screen as a copy that fits.

#include <gtest/gtest.h>

#include "engine/render/quad_drawing.hpp"
#include "render/render_fixture.hpp"

namespace {

using testing_support::Near;
using testing_support::Rgb;

// Four vertical stripes: red, green, blue, white, each 4 texels wide.
SDL_Texture* Stripes(SDL_Renderer* renderer) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    const Uint32 colors[] = {0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffffff};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x)
            static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] = colors[x / 4];
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

TEST(QuadDrawingTest, AScaledCopyPastTheOutputShowsTheRightTexels) {
    testing_support::RenderFixture r;
    SDL_Texture* stripes = Stripes(r.sdl());
    // 16 texels over 1600 pixels, centred so that the copy starts 300 pixels left of the
    // output: the red stripe ends at 100, green at 500, blue at 900, white at 1300.
    engine::PixelQuad quad{{500, 360}, {1600, 0}, {0, -800}};
    engine::DrawTexture(r.sdl(), r.frame->compositor(), stripes, quad, engine::Color::White());
    SDL_RenderPresent(r.sdl());
    struct Probe {
        int x;
        Rgb expected;
    };
    for (Probe p :
         {Probe{0, {255, 0, 0}}, Probe{90, {255, 0, 0}}, Probe{110, {0, 255, 0}}, Probe{490, {0, 255, 0}},
          Probe{510, {0, 0, 255}}, Probe{910, {255, 255, 255}}, Probe{1279, {255, 255, 255}}})
        EXPECT_TRUE(Near(r.Pixel(p.x, 100), p.expected, 0)) << "at x = " << p.x;
    SDL_DestroyTexture(stripes);
}

}  // namespace
