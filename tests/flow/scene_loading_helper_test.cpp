// The scene helper's sequences and its search of one scene's objects.

#include <gtest/gtest.h>

#include "engine/content/scene_manager.hpp"
#include "engine/log/log.hpp"
#include "game/flow/post_processing.hpp"
#include "game/flow/scene_loading_helper.hpp"
#include "support/test_world.hpp"

namespace {

using game::PostProcessing;
using game::SceneLoadingHelper;
using testing_support::TestWorld;

TEST(SceneLoadingHelperTest, RestartLoadsTheActiveSceneAnewAndLetsTimeRun) {
    TestWorld t;
    engine::SceneManager& scenes = engine::Scenes(t.world);
    scenes.LoadSceneList();
    scenes.LoadSceneNow("Scene-B");
    // The reloaded scene has the same name, so its scene number and a Ref to one of the old
    // objects are what tell the new load from the old one.
    int firstScene = scenes.activeScene();
    engine::Ref<engine::GameObject> before(t.world.Find("LocalB"));
    engine::GameObject& menu = t.world.CreateObject("Menu");
    auto& owner = menu.AddComponent<PostProcessing>();
    t.world.time().SetTimeScale(0);  // a dialog was open

    SceneLoadingHelper helper(t.world);
    owner.StartSequence(helper.RestartScene());
    // Checked before a frame has run: time must already run again when StartSequence returns.
    EXPECT_EQ(t.world.time().timeScale(), 1);
    t.Frames(1);
    EXPECT_EQ(scenes.activeSceneName(), "Scene-B");
    EXPECT_NE(scenes.activeScene(), firstScene);
    EXPECT_FALSE(before);
    EXPECT_NE(t.world.Find("LocalB"), nullptr);
    // Menu was made by the test, not from the scene's data, so it goes with the old scene, while
    // LocalB comes back as a new object.
    EXPECT_EQ(t.world.Find("Menu"), nullptr);
}

TEST(SceneLoadingHelperTest, ARestartThatCannotLoadLeavesThePausedSceneAsItIs) {
    TestWorld t;
    engine::SceneManager& scenes = engine::Scenes(t.world);
    scenes.LoadSceneList();
    // The scene is built from JSON in memory under a name the restart cannot load, so the failure
    // path runs.
    scenes.LoadSceneNow("Scene-Unlisted", {{"objects", {{{"name", "Local"}}}}}, "unlisted.json");
    auto& owner = t.world.CreateObject("Menu").AddComponent<PostProcessing>();
    t.world.time().SetTimeScale(0);
    engine::LogCapture log;
    // The helper is a temporary that is gone after this statement, before the two frames run.
    owner.StartSequence(SceneLoadingHelper(t.world).RestartScene());
    t.Frames(2);
    EXPECT_EQ(log.Messages(engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(t.world.time().timeScale(), 0) << "the dialog that asked stays open";
    EXPECT_NE(t.world.Find("Local"), nullptr);
}

TEST(SceneLoadingHelperTest, FindsTheFirstComponentUnderTheScenesRootsInRootOrder) {
    TestWorld t;
    auto root = [&](const char* name, int scene) -> engine::GameObject& {
        engine::GameObject& o = t.world.CreateObject(name);
        o.SetScene(scene);
        return o;
    };
    auto& kept = root("Kept", engine::GameObject::PersistentScene).AddComponent<PostProcessing>();
    engine::GameObject& first = root("First", 5);
    // Hidden comes before Shown under the same root, so finding Shown proves that an inactive
    // object is passed over.
    engine::GameObject& hidden = t.world.CreateObject("Hidden", &first.transform());
    hidden.AddComponent<PostProcessing>();
    hidden.SetActive(false);
    auto& shown = t.world.CreateObject("Shown", &first.transform()).AddComponent<PostProcessing>();
    root("Second", 5).AddComponent<PostProcessing>();

    EXPECT_EQ(SceneLoadingHelper::FindObjectFromSceneByType<PostProcessing>(t.world, 5), &shown);
    // Scene number 0 finds the object in PersistentScene; 7 has no roots and gives null.
    EXPECT_EQ(SceneLoadingHelper::FindObjectFromSceneByType<PostProcessing>(t.world, 0), &kept);
    EXPECT_EQ(SceneLoadingHelper::FindObjectFromSceneByType<PostProcessing>(t.world, 7), nullptr);
}

}  // namespace
