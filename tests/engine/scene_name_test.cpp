// A scene is asked for by name, never by path: every way of loading one refuses a name that
// would reach a file outside the scenes folder, as a content error.

#include <gtest/gtest.h>

#include <functional>

#include "engine/json/content_error.hpp"
#include "support/param_name.hpp"
#include "support/temp_dir.hpp"
#include "support/test_world.hpp"

namespace {

using testing_support::TestWorld;

class SceneNameTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SceneNameTest, NoLoadRequestAcceptsAPathOrADotName) {
    const std::string name = GetParam();
    TestWorld t;
    engine::SceneManager& scenes = engine::Scenes(t.world);
    EXPECT_FALSE(scenes.SceneFileExists(name));
    const std::function<void()> requests[] = {[&] { scenes.LoadSceneNow(name); },
                                              [&] { scenes.LoadScene(name); },
                                              [&] { scenes.LoadSceneAsync(name); }};
    for (const auto& request : requests) {
        try {
            request();
            t.Frames(4);  // a deferred load would happen by now
            ADD_FAILURE() << "loaded " << engine::Scenes(t.world).activeSceneName();
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("is not a scene name"), std::string::npos) << e.what();
        }
    }
}

// "../scenes/Scene-A" names an existing file through the scenes folder's parent.
INSTANTIATE_TEST_SUITE_P(Names, SceneNameTest,
                         ::testing::Values("../scenes/Scene-A", "../templates/probe_pair", "scenes\\Scene-A",
                                           ".", "..", ""),
                         [](const auto& info) {
                             return "n" + testing_support::ParamName(info.param) + std::to_string(info.index);
                         });

TEST(SceneListTest, AListedPathIsAContentErrorAtItsEntry) {
    testing_support::TempDir content;
    content.Write("scenes.json", R"({"scenes": ["Scene-A", "../Scene-A"]})");
    content.Write("scenes/Scene-A.json", R"({"objects": []})");
    content.Write("Scene-A.json", R"({"objects": []})");
    engine::World world;
    world.assets().SetRoot(content.path().string());
    try {
        engine::Scenes(world).LoadSceneList();
        FAIL() << "the list was read";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.file(), "scenes.json");
        EXPECT_EQ(e.pointer(), "/scenes/1");
    }
}

}  // namespace
