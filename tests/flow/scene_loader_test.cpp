// The loading screen: its bar follows the load without passing 75 units, the done face comes
// at least 0.55 s after the load starts and the new scene at least 1.3 s after that, all in
// real time; reaching it through SceneLoadingHelper; and a name that names no scene.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/content/scene_manager.hpp"
#include "engine/log/log.hpp"
#include "game/flow/post_processing.hpp"
#include "game/flow/scene_loader.hpp"
#include "game/flow/scene_loading_helper.hpp"
#include "support/test_world.hpp"

namespace {

using game::SceneLoader;
using game::SceneLoadingHelper;
using testing_support::kFrame;
using testing_support::TestWorld;

constexpr const char* kLoadingScreen = "Scene-LoadingScreen";

// What the loading screen showed, frame by frame, until the next scene came.
struct LoadingRun {
    double started = -1;            // real time of the loader's first frame
    double doneFace = -1;           // when the done face first showed
    double activated = -1;          // when the next scene was active
    float highestBar = 0;           // canvas units
    float highestHeldProgress = 0;  // of the load, before activation
    std::string faceBeforeDone;
};

// Runs frames, every fifth a long one (a stall), until the loading screen has gone.
LoadingRun RunLoadingScreen(TestWorld& t, const std::string& next) {
    LoadingRun run;
    engine::SceneManager& scenes = engine::Scenes(t.world);
    for (int frame = 0; frame < 2000 && run.activated < 0; ++frame) {
        t.world.RunFrame(frame % 5 == 4 ? 0.4f : kFrame);
        double now = t.world.time().unscaledTime();
        if (scenes.activeSceneName() == next) {
            run.activated = now;
            break;
        }
        auto* loader = t.world.FindObjectOfType<SceneLoader>();
        if (run.started < 0) run.started = now;
        float bar = t.world.Find("Progress")->GetComponent<engine::RectTransform>()->size().y;
        run.highestBar = std::max(run.highestBar, bar);
        if (const engine::AsyncSceneLoad* load = loader->load())
            run.highestHeldProgress = std::max(run.highestHeldProgress, load->progress());
        const std::string& face = t.world.Find("Face")->GetComponent<engine::Image>()->Art->path;
        if (face == loader->DoneFace->path) {
            if (run.doneFace < 0) run.doneFace = now;
        } else {
            run.faceBeforeDone = face;
        }
    }
    return run;
}

TEST(SceneLoaderTest, TheBarFollowsTheLoadAndTheFacesAndTheSceneComeInTime) {
    TestWorld t;
    engine::SceneManager& scenes = engine::Scenes(t.world);
    scenes.LoadSceneNow(kLoadingScreen);
    t.world.FindObjectOfType<SceneLoader>()->SceneName = "Scene-Course-1-1";
    LoadingRun run = RunLoadingScreen(t, "Scene-Course-1-1");
    ASSERT_GT(run.activated, 0) << "the course never came";
    EXPECT_EQ(run.faceBeforeDone, "art/comet/face_chargingup.svg");
    EXPECT_GE(run.doneFace - run.started, 0.55);
    EXPECT_GE(run.activated - run.doneFace, 1.3);
    EXPECT_LE(run.highestBar, SceneLoader::Constants::BarHeight);
    EXPECT_GT(run.highestBar, 0.5f * SceneLoader::Constants::BarHeight);
    EXPECT_EQ(run.highestHeldProgress, engine::SceneManager::WorkProgress);
}

TEST(SceneLoaderTest, LoadSceneReachesTheNamedSceneThroughTheLoadingScreen) {
    TestWorld t;
    engine::SceneManager& scenes = engine::Scenes(t.world);
    scenes.LoadSceneNow("Scene-A");
    engine::GameObject& menu = t.world.CreateObject("Menu");
    auto& owner = menu.AddComponent<game::PostProcessing>();  // any component runs the sequence
    t.world.time().SetTimeScale(0);
    SceneLoadingHelper helper(t.world);
    owner.StartSequence(helper.LoadScene("Scene-B"));
    EXPECT_EQ(SceneLoadingHelper::NextSceneName, "Scene-B");
    EXPECT_EQ(t.world.time().timeScale(), 1);
    t.Frames(1);
    EXPECT_EQ(scenes.activeSceneName(), kLoadingScreen);
    LoadingRun run = RunLoadingScreen(t, "Scene-B");
    EXPECT_GT(run.activated, 0);
    SceneLoadingHelper::NextSceneName.clear();
}

TEST(SceneLoaderTest, ANameOfNoSceneIsLoggedAndTheLoadingScreenStays) {
    TestWorld t;
    engine::SceneManager& scenes = engine::Scenes(t.world);
    scenes.LoadSceneNow(kLoadingScreen);
    t.world.FindObjectOfType<SceneLoader>()->SceneName = "Scene-Nowhere";
    engine::LogCapture log;
    t.Frames(180);
    EXPECT_EQ(scenes.activeSceneName(), kLoadingScreen);
    EXPECT_EQ(t.world.FindObjectOfType<SceneLoader>()->load(), nullptr);
    ASSERT_EQ(log.Messages(engine::LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Messages(engine::LogLevel::Error)[0].find("\"Scene-Nowhere\""), std::string::npos);
}

}  // namespace
