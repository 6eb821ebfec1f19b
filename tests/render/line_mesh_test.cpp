// Wide lines as SDL triangles: round caps and joins, no pixel covered twice (a translucent
// line shows one even tone through its turns), colours blending along the line.

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/line_mesh.hpp"
#include "render/render_fixture.hpp"

namespace {

using engine::Vec2;
using testing_support::Hex;
using testing_support::Near;
using testing_support::Rgb;

// Draws lines as triangles onto a black frame and probes single pixels inside and just outside the
// shape. Draw builds the mesh from points, colours and a half-width, blends it and presents it;
// Check then reads the pixels back. The probes sit where caps, joins and overlaps would go wrong
// first.
struct Probe {
    const char* what;
    int x, y;
    Rgb expected;
};

class LineMeshTest : public ::testing::Test {
protected:
    void Draw(std::vector<Vec2> points, std::vector<SDL_Color> colors, float halfWidth, bool loop) {
        // Opaque black behind the line makes a probed pixel equal the line's colour times its
        // alpha.
        SDL_SetRenderDrawColor(r.sdl(), 0, 0, 0, 255);
        SDL_RenderClear(r.sdl());
        mesh.Build(points, colors, halfWidth, loop);
        mesh.Draw(r.sdl(), SDL_BLENDMODE_BLEND);
        SDL_RenderPresent(r.sdl());
    }
    void Check(const std::vector<Probe>& probes) {
        for (const Probe& p : probes)
            EXPECT_TRUE(Near(r.Pixel(p.x, p.y), p.expected, 3)) << p.what << " at " << p.x << ", " << p.y;
    }
    testing_support::RenderFixture r;
    engine::LineMesh mesh;
};

const Rgb kBlack{0, 0, 0};

TEST_F(LineMeshTest, AnOpenLineHasItsWidthAndRoundCaps) {
    SDL_Color red{255, 0, 0, 255};
    Draw({{100, 100}, {300, 100}}, {red, red}, 10, false);
    // The half-width is 10. The point 94, 106 is about 8.5 from the start, inside the round cap;
    // 91, 91 is about 12.7 away, where only a square cap would reach.
    Check({{"on the line", 200, 100, Hex("#ff0000")},
           {"inside its half-width", 200, 108, Hex("#ff0000")},
           {"beyond its half-width", 200, 112, kBlack},
           {"in the cap behind the start", 93, 100, Hex("#ff0000")},
           {"in the cap's rounding", 94, 106, Hex("#ff0000")},
           {"beyond the cap", 88, 100, kBlack},
           {"outside the cap's corner", 91, 91, kBlack}});
}

TEST_F(LineMeshTest, ATranslucentLineShowsOneToneThroughItsTurns) {
    SDL_Color half{255, 255, 255, 128};
    Draw({{100, 300}, {300, 300}, {300, 500}}, {half, half, half}, 10, false);
    Rgb tone{128, 128, 128};
    // Alpha 128 over black gives 128; a pixel covered twice would come out near 192. The inner
    // corner lies within the half-width of both segments, so it would show that first.
    Check({{"along a segment", 200, 300, tone},
           {"in the inner corner", 295, 305, tone},
           {"on the outer round join", 306, 294, tone},
           {"outside the square corner", 309, 291, kBlack},
           {"down the second segment", 300, 400, tone}});
    // A closed square: every corner is a join, none a cap.
    Draw({{600, 100}, {800, 100}, {800, 300}, {600, 300}}, {half, half, half, half}, 10, true);
    Check({{"the closing corner", 600, 100, tone},
           {"the closing corner's outside", 594, 94, tone},
           {"a side", 700, 300, tone}});
}

TEST_F(LineMeshTest, ColoursBlendAlongTheLineAndThinLinesStillShow) {
    // Ending at 301 puts the middle at 200.5, the centre of pixel 200, where red and blue weigh
    // the same.
    Draw({{100, 600}, {301, 600}}, {{255, 0, 0, 255}, {0, 0, 255, 255}}, 4, false);
    Check({{"the middle of a red-to-blue line", 200, 600, {128, 0, 128}}});
    // A tenth of a pixel wide, yet it must leave a visible trace in the row it runs through.
    Draw({{100, 650.5f}, {300, 650.5f}}, {{255, 255, 255, 255}, {255, 255, 255, 255}}, 0.05f, false);
    EXPECT_NE(r.Pixel(200, 650), kBlack);
}

}  // namespace
