// Loading scenes: the work done ahead on the worker (files, templates, assets), asynchronous
// progress held until activation, a synchronous load using the work of an asynchronous one,
// scene files that fail when the load is applied, and names that name no scene.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/content/scene_manager.hpp"
#include "engine/content/template_asset.hpp"
#include "engine/log/log.hpp"
#include "engine/render/svg_asset.hpp"
#include "engine/text/font.hpp"
#include "support/param_name.hpp"
#include "support/test_world.hpp"

namespace {

using testing_support::TestWorld;

TEST(ScenePreloadTest, LoadsTheSceneItsTemplatesAndTheAssetsTheirFieldsNameIntoItsOwnCache) {
    TestWorld t;
    engine::ScenePreload preload("Scene-Course-1-1", t.world.assets(), nullptr);
    preload.AllowAll();
    preload.WaitFinished();
    EXPECT_EQ(preload.progress(), 1);
    EXPECT_TRUE(preload.scene().contains("objects"));
    const engine::Assets& loaded = preload.assets();
    // Instanced by the scene, instantiated through a component's field, and nested in those.
    EXPECT_TRUE(loaded.Find<engine::TemplateAsset>("templates/comet.json"));
    EXPECT_TRUE(loaded.Find<engine::TemplateAsset>("templates/gameplay_systems.json"));
    EXPECT_TRUE(loaded.Find<engine::TemplateAsset>("templates/effects/burst.json"));
    // Assets named by fields, single and in lists, in the scene and in its templates.
    EXPECT_TRUE(loaded.Find<engine::SvgAsset>("art/comet/body.svg"));
    EXPECT_TRUE(loaded.Find<engine::SvgAsset>("art/background/nebula_0.svg"));
    EXPECT_TRUE(loaded.Find<engine::AudioClip>("audio/burst_3.wav"));
    EXPECT_TRUE(loaded.Find<engine::FontAsset>("fonts/noto_sans_sc.json"));
    // The world's own cache is left alone until the load is applied.
    EXPECT_FALSE(t.world.assets().Find<engine::TemplateAsset>("templates/comet.json"));
}

TEST(ScenePreloadTest, DoesOnlyTheUnitsItIsAllowed) {
    TestWorld t;
    engine::ScenePreload preload("Scene-Course-1-1", t.world.assets(), nullptr);
    std::vector<float> progress;
    for (bool finished = false; !finished;) {
        preload.Allow(3);
        finished = preload.WaitIdle();
        progress.push_back(preload.progress());
    }
    ASSERT_GT(progress.size(), 3u);
    for (size_t i = 1; i < progress.size(); ++i)
        EXPECT_NE(progress[i], progress[i - 1]) << i;
    EXPECT_EQ(progress.back(), 1);
}

// The progress of an asynchronous load of a course, frame by frame, with activation held back
// for 30 frames after the work is done.
std::vector<float> HeldCourseLoad(TestWorld& t) {
    engine::Scenes(t.world).LoadSceneNow("Scene-A");
    auto load = engine::Scenes(t.world).LoadSceneAsync("Scene-Course-1-1");
    load->allowSceneActivation = false;
    std::vector<float> progress;
    int heldFrames = 0;
    while (heldFrames < 30) {
        t.Frames(1);
        progress.push_back(load->progress());
        if (load->progress() == engine::SceneManager::WorkProgress) ++heldFrames;
        EXPECT_FALSE(load->isDone());
        EXPECT_EQ(engine::Scenes(t.world).activeSceneName(), "Scene-A");
    }
    load->allowSceneActivation = true;
    t.Frames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(load->progress(), 1);
    EXPECT_EQ(engine::Scenes(t.world).activeSceneName(), "Scene-Course-1-1");
    return progress;
}

TEST(AsyncSceneLoadTest, ProgressFollowsTheWorkAndHoldsAtNineTenthsUntilActivationIsAllowed) {
    TestWorld t;
    std::vector<float> progress = HeldCourseLoad(t);
    size_t working = progress.size() - 30;
    ASSERT_GE(working, 2u) << "a course takes more than a frame of work";
    for (size_t i = 0; i < working; ++i) {
        EXPECT_LT(progress[i], engine::SceneManager::WorkProgress);
        // A frame whose work finds more than it does (the HUD's template) holds the progress.
        if (i > 0) {
            EXPECT_GE(progress[i], progress[i - 1]);
        }
    }
    EXPECT_GT(progress[working - 1], progress[0]);
    TestWorld again;
    EXPECT_EQ(HeldCourseLoad(again), progress) << "the same frames every run";
}

TEST(AsyncSceneLoadTest, ASynchronousLoadOfTheSceneFinishesAndUsesTheAsynchronousOne) {
    TestWorld t;
    engine::SceneManager& scenes = engine::Scenes(t.world);
    scenes.LoadSceneNow("Scene-A");
    auto load = scenes.LoadSceneAsync("Scene-B");
    load->allowSceneActivation = false;
    t.Frames(1);
    EXPECT_TRUE(scenes.LoadScene("Scene-B"));
    t.Frames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(scenes.activeSceneName(), "Scene-B");
}

TEST(AsyncSceneLoadTest, ASynchronousLoadOfAnotherSceneGivesThePendingOneUp) {
    TestWorld t;
    engine::SceneManager& scenes = engine::Scenes(t.world);
    scenes.LoadSceneNow("Scene-A");
    auto load = scenes.LoadSceneAsync("Scene-B");
    scenes.LoadScene("Scene-A");
    t.Frames(5);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(scenes.activeSceneName(), "Scene-A");
}

// Loads of a scene file that is not well-formed JSON.
const std::function<void(engine::SceneManager&)> kBrokenLoads[] = {
    [](engine::SceneManager& scenes) { scenes.LoadScene("broken"); },
    [](engine::SceneManager& scenes) { scenes.LoadSceneAsync("broken"); }};

class BrokenSceneTest : public ::testing::TestWithParam<int> {};

TEST_P(BrokenSceneTest, TheFilesErrorIsReportedWhenTheLoadIsApplied) {
    TestWorld t;
    engine::Scenes(t.world).LoadSceneNow("Scene-A");
    kBrokenLoads[GetParam()](engine::Scenes(t.world));
    try {
        t.Frames(3);
        FAIL() << "loaded " << engine::Scenes(t.world).activeSceneName();
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.file(), "scenes/broken.json");
        EXPECT_NE(e.problem().find("not well-formed JSON"), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Loads, BrokenSceneTest, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "Synchronous" : "Asynchronous"; });

struct MissingScene {
    const char* what;
    std::function<bool(engine::SceneManager&)> load;
    const char* logged;  // in the error
    const char* told;    // to LoadFailed
};

const MissingScene kMissingScenes[] = {
    {"by name", [](engine::SceneManager& s) { return s.LoadScene("Scene-Elsewhere"); }, "\"Scene-Elsewhere\"",
     "Scene-Elsewhere"},
    {"by position", [](engine::SceneManager& s) { return s.LoadScene(7); }, "at position 7", ""},
    {"asynchronously", [](engine::SceneManager& s) { return s.LoadSceneAsync("Scene-Nowhere") != nullptr; },
     "\"Scene-Nowhere\"", "Scene-Nowhere"},
};

// The names LoadFailed tells.
struct FailedLoads {
    std::vector<std::string> names;
    void Record(const std::string& name) { names.push_back(name); }
};

class MissingSceneTest : public ::testing::TestWithParam<MissingScene> {};

TEST_P(MissingSceneTest, IsLoggedByNameAndTheActiveSceneStays) {
    const MissingScene& c = GetParam();
    TestWorld t;
    engine::SceneManager& scenes = engine::Scenes(t.world);
    scenes.LoadSceneList();
    scenes.LoadSceneNow("Scene-B");
    engine::Ref<engine::GameObject> local(t.world.Find("LocalB"));
    FailedLoads failed;
    engine::Subscription told = scenes.LoadFailed.SubscribeScoped(&failed, &FailedLoads::Record);
    engine::LogCapture log;
    EXPECT_FALSE(c.load(scenes));
    t.Frames(5);
    EXPECT_EQ(scenes.activeSceneName(), "Scene-B");
    EXPECT_TRUE(local);
    std::vector<std::string> errors = log.Messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.logged), std::string::npos) << errors[0];
    EXPECT_EQ(failed.names, std::vector<std::string>{c.told});
}

INSTANTIATE_TEST_SUITE_P(Requests, MissingSceneTest, ::testing::ValuesIn(kMissingScenes),
                         [](const auto& info) { return testing_support::ParamName(info.param.what); });

}  // namespace
