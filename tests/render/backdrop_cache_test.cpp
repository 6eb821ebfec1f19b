// A camera's Background layer drawn through its backdrop texture on the software renderer:
// the copy shows what drawing the layer would, follows pans and small zooms without drawing
// it again, redraws once the view holds still, and shows a change in the layer at once.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/backdrop_cache.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/svg_renderer.hpp"
#include "render/render_fixture.hpp"

namespace {

using testing_support::Near;
using testing_support::RenderFixture;
using testing_support::Rgb;

// A backdrop of tinted tiles and a translucent nebula, and a square in front.
struct Scene {
    explicit Scene(bool cached) {
        r.test.Build({{"name", "Camera"},
                      {"tag", "MainCamera"},
                      {"position", {0, 0, -10}},
                      {"components",
                       {{{"type", "Camera"}, {"OrthographicSize", 10}, {"BackgroundColor", "#0b1026"}}}}});
        r.test.Build({{"name", "Stars"},
                      {"components",
                       {{{"type", "SpriteRenderer"},
                         {"Art", "art/background/starfield.svg"},
                         {"Size", {200, 200}},
                         {"Tiled", true},
                         {"TileSize", {20, 20}},
                         {"Color", "#c9d6ff"},
                         {"SortingLayer", "Background"}}}}});
        nebula = r.test
                     .Build({{"name", "Nebula"},
                             {"position", {-4, 2, 0}},
                             {"components",
                              {{{"type", "SvgRenderer"},
                                {"Art", "art/background/nebula_0.svg"},
                                {"Size", {24, 24}},
                                {"Color", {1, 1, 1, 0.55}},
                                {"SortingLayer", "Background"},
                                {"SortingOrder", 1}}}}})
                     .GetComponent<engine::SvgRenderer>();
        r.test.Build({{"name", "Square"},
                      {"position", {3, -2, 0}},
                      {"components", {{{"type", "SvgRenderer"}, {"Art", "art/showcase/probe_square.svg"}}}}});
        // An emitter without particles cannot tell its look: its layer is drawn directly.
        if (!cached) nebula->gameObject().AddComponent<engine::ParticleSystem>().SortingLayer = "Background";
        camera = r.test.world.Find("Camera")->GetComponent<engine::Camera>();
    }
    void Draw(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            r.Draw();
    }
    int builds() { return r.frame->backdropBuilds(*camera); }

    RenderFixture r;
    engine::SvgRenderer* nebula;
    engine::Camera* camera;
};

class BackdropCacheTest : public ::testing::Test {
protected:
    void Draw(int frames = 1) {
        cached.Draw(frames);
        direct.Draw(frames);
    }
    // The share of sampled pixels within a few levels of the directly drawn frame (a tint
    // baked into a texture may round a level or two the other way).
    double Agreement() {
        int near = 0, all = 0;
        for (int y = 0; y < RenderFixture::Height; y += 3)
            for (int x = 0; x < RenderFixture::Width; x += 3, ++all)
                near += Near(cached.r.Pixel(x, y), direct.r.Pixel(x, y), 6) ? 1 : 0;
        return static_cast<double>(near) / all;
    }
    template <class F>
    void Change(F&& change) {
        change(cached);
        change(direct);
    }
    static constexpr int kSettled = 2 * engine::BackdropCache::SteadyFrames;
    Scene cached{true}, direct{false};
};

TEST_F(BackdropCacheTest, TheCopyShowsWhatDrawingTheLayerWould) {
    Draw(kSettled);
    EXPECT_GE(cached.builds(), 1);
    EXPECT_EQ(direct.builds(), 0);
    EXPECT_EQ(Agreement(), 1.0);
}

TEST_F(BackdropCacheTest, APanMovesTheCopyAndAZoomStretchesItUntilTheViewHoldsStill) {
    Draw(kSettled);
    int settled = cached.builds();
    Change([](Scene& s) { s.camera->transform().SetPosition({1, 0.5f, -10}); });  // 36 and 18 pixels
    Draw();
    EXPECT_EQ(cached.builds(), settled) << "moved, not drawn again";
    EXPECT_EQ(Agreement(), 1.0);

    Change([](Scene& s) { s.camera->SetOrthographicSize(10.4f); });  // 4 % out
    Draw();
    EXPECT_EQ(cached.builds(), settled) << "stretched, not drawn again";
    EXPECT_GT(Agreement(), 0.95);
    Draw(kSettled);
    EXPECT_EQ(cached.builds(), settled + 1) << "drawn again at the zoom it settled at";
    EXPECT_EQ(Agreement(), 1.0);
}

TEST_F(BackdropCacheTest, ALongPanOrAChangeInTheLayerDrawsItAgain) {
    Draw(kSettled);
    int settled = cached.builds();
    Change([](Scene& s) { s.camera->transform().SetPosition({6, 0, -10}); });  // past the margin
    Draw();
    EXPECT_EQ(cached.builds(), settled + 1);
    EXPECT_EQ(Agreement(), 1.0);

    Change([](Scene& s) { s.nebula->Color = {1, 0.2f, 0.2f, 1}; });
    Draw();
    EXPECT_EQ(Agreement(), 1.0) << "the change shows at once";
    Draw(2);
    EXPECT_EQ(cached.builds(), settled + 2);
    EXPECT_EQ(Agreement(), 1.0);
}

}  // namespace
