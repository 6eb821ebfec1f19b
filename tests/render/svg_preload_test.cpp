// A scene loaded with the frame renderer as the loader's preloader brings a first raster of
// each of its SVGs, made on the loader's worker: the caches hold them before the first frame.

#include <gtest/gtest.h>

#include "engine/content/scene_manager.hpp"
#include "render/render_fixture.hpp"

namespace {

TEST(SvgPreloadTest, ALoadedSceneHasTexturesForItsArtBeforeItsFirstFrame) {
    testing_support::RenderFixture r;
    engine::SceneManager& scenes = engine::Scenes(r.test.world);
    scenes.SetPreloader(r.frame.get());
    scenes.LoadSceneNow("Scene-A");
    scenes.LoadScene("Scene-Course-1-1");
    r.test.world.RunEndOfFrame();
    ASSERT_EQ(scenes.activeSceneName(), "Scene-Course-1-1");
    EXPECT_GT(r.frame->svgCache().textureCount(), 10) << "nothing has been drawn yet";
    r.Draw();
    EXPECT_GT(r.frame->svgCache().inexactServes(), 0) << "the first frame draws what was brought";
}

}  // namespace
