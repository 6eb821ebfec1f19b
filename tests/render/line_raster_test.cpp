// Lines drawn through a cached texture on the software renderer: the copy shows what drawing
// the triangles would, follows the line when it only moves, and is drawn again when its shape
// or colours change.

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/line_raster.hpp"
#include "render/render_fixture.hpp"

namespace {

using engine::Vec2;
using testing_support::Near;
using testing_support::Rgb;

// Draws lines through a raster that keeps a texture of the mesh between calls, and counts how
// often that texture is drawn anew. The fixture's Draw clears the frame, rebuilds the mesh and
// hands it to the same raster, so successive calls in a test act like successive frames. Pixel
// probes show that the picture is right, and redraws() shows whether it came from the kept copy.
const Rgb kBlack{0, 0, 0};

class LineRasterTest : public ::testing::Test {
protected:
    void Draw(const std::vector<Vec2>& points, SDL_Color color, float halfWidth = 10,
              SDL_BlendMode blend = SDL_BLENDMODE_BLEND) {
        SDL_SetRenderDrawColor(r.sdl(), 0, 0, 0, 255);
        SDL_RenderClear(r.sdl());
        std::vector<SDL_Color> colors(points.size(), color);
        mesh.Build(points, colors, halfWidth, false);
        raster.Draw(r.sdl(), mesh, blend,
                    {testing_support::RenderFixture::Width, testing_support::RenderFixture::Height},
                    r.frame->compositor());
        SDL_RenderPresent(r.sdl());
    }
    testing_support::RenderFixture r;
    engine::LineMesh mesh;
    // Declared after the fixture, so it is destroyed while the renderer still exists.
    engine::LineRaster raster;
};

TEST_F(LineRasterTest, ATranslucentLineKeepsOneToneAndItsEdges) {
    Draw({{100, 300}, {300, 300}, {300, 500}}, {255, 255, 255, 128});
    Rgb tone{128, 128, 128};
    EXPECT_TRUE(Near(r.Pixel(200, 300), tone));
    EXPECT_TRUE(Near(r.Pixel(295, 305), tone)) << "the inner corner is not blended twice";
    EXPECT_TRUE(Near(r.Pixel(306, 294), tone)) << "the outer round join";
    EXPECT_EQ(r.Pixel(309, 291), kBlack);
    EXPECT_EQ(r.Pixel(200, 312), kBlack);
    EXPECT_EQ(raster.redraws(), 1);
}

TEST_F(LineRasterTest, MovingTheLineMovesTheCopyWithoutDrawingItAgain) {
    SDL_Color red{255, 0, 0, 255};
    Draw({{100, 100}, {300, 100}}, red);
    // The whole line shifts by 40.4 and 60.6 pixels, so its shape is unchanged. It now covers
    // about y 150.6 to 170.6, which puts row 169 inside and row 173 outside.
    Draw({{140.4f, 160.6f}, {340.4f, 160.6f}}, red);
    EXPECT_EQ(raster.redraws(), 1);
    EXPECT_EQ(r.Pixel(200, 100), kBlack) << "left where it was";
    EXPECT_TRUE(Near(r.Pixel(330, 160), {255, 0, 0}));
    EXPECT_TRUE(Near(r.Pixel(140, 169), {255, 0, 0}));
    EXPECT_EQ(r.Pixel(140, 173), kBlack);
}

TEST_F(LineRasterTest, ANewShapeColourOrZoomDrawsItAgain) {
    Draw({{100, 100}, {300, 100}}, {255, 0, 0, 255});
    Draw({{100, 100}, {300, 100}}, {0, 0, 255, 255});
    EXPECT_TRUE(Near(r.Pixel(200, 100), {0, 0, 255})) << "the new colour";
    Draw({{100, 100}, {300, 100}, {300, 300}}, {0, 0, 255, 255});
    EXPECT_TRUE(Near(r.Pixel(300, 250), {0, 0, 255})) << "the new point";
    Draw({{100, 100}, {600, 100}, {600, 600}}, {0, 0, 255, 255}, 20);
    EXPECT_TRUE(Near(r.Pixel(600, 550), {0, 0, 255})) << "a larger texture for a larger line";
    // Row 118 is 18 from the line's middle: inside the new half-width of 20, but outside the
    // former 10.
    EXPECT_TRUE(Near(r.Pixel(400, 118), {0, 0, 255})) << "the new width";
    // One for the first draw, then one each for the new colour, the added point and the larger,
    // wider line.
    EXPECT_EQ(raster.redraws(), 4);
}

TEST_F(LineRasterTest, AlphaBlendsAsWhenDrawnDirectly) {
    Draw({{100, 100}, {300, 100}}, {255, 0, 0, 128}, 10, SDL_BLENDMODE_ADD);
    EXPECT_TRUE(Near(r.Pixel(200, 100), {128, 0, 0})) << "additive";
    Draw({{100, 100}, {300, 100}}, {0, 255, 0, 64});
    EXPECT_TRUE(Near(r.Pixel(200, 100), {0, 64, 0})) << "blended";
    Draw({{100, 100}, {300, 100}}, {0, 255, 0, 192});
    EXPECT_TRUE(Near(r.Pixel(200, 100), {0, 192, 0})) << "a new alpha";
    // The first draw and the change from red to green count; going from alpha 64 to 192 in the
    // same green does not.
    EXPECT_EQ(raster.redraws(), 2) << "a new alpha of one colour only changes the copy";
}

TEST_F(LineRasterTest, ALineLargerThanTheOutputIsStillDrawn) {
    Draw({{-500, 360}, {2000, 360}}, {0, 255, 0, 255});
    EXPECT_TRUE(Near(r.Pixel(640, 360), {0, 255, 0}));
    // At 2500 pixels the line is wider than the 1280 pixel output, so it appears without the
    // texture being drawn at all.
    EXPECT_EQ(raster.redraws(), 0);
}

}  // namespace
