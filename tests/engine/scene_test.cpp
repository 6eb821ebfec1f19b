// Scene replacement, surviving objects, template instances and their overrides.

#include <gtest/gtest.h>

#include "engine/content/instantiate.hpp"
#include "engine/reflect/registry.hpp"
#include "support/test_world.hpp"

namespace {

using testing_support::TestWorld;

// Checks what replaces, survives and fills in objects when scenes load and templates are
// instantiated. The probe component copies its position and the active scene's name in Awake, so a
// test can tell what was already in place when the object woke, which reading the object later
// would not show. A probe with Survive set takes its object out of scene replacement from inside
// Awake. Each test builds its own TestWorld, so no objects carry over.
class SceneProbe : public engine::Component {
public:
    bool Survive = false;
    float Speed = 1;
    engine::Ref<engine::GameObject> Partner;
    engine::Vec3 positionAtAwake{};
    std::string sceneAtAwake;
    void Awake() override {
        positionAtAwake = transform().position();
        sceneAtAwake = engine::Scenes(world()).activeSceneName();
        if (Survive) world().DontDestroyOnLoad(gameObject());
    }
    // These strings are the keys that content and overrides use, such as "Speed" below. The two
    // AtAwake members are left out because Awake writes them.
    static void Reflect(engine::TypeBuilder<SceneProbe>& t) {
        t.Field("Survive", &SceneProbe::Survive)
            .Field("Speed", &SceneProbe::Speed)
            .Field("Partner", &SceneProbe::Partner);
    }
};
ENGINE_COMPONENT(SceneProbe);

TEST(SceneTest, LoadingASceneReplacesAllButSurvivingObjectsAtTheEndOfTheFrame) {
    TestWorld t;
    engine::Scenes(t.world).LoadSceneList();
    engine::Scenes(t.world).LoadSceneNow("Scene-A");
    EXPECT_EQ(t.world.FindObjectOfType<SceneProbe>()->sceneAtAwake, "Scene-A");
    engine::Scenes(t.world).LoadScene("Scene-B");
    EXPECT_NE(t.world.Find("LocalA"), nullptr);  // still there during the frame
    t.Frames(1);
    EXPECT_EQ(engine::Scenes(t.world).activeSceneName(), "Scene-B");
    EXPECT_EQ(t.world.Find("LocalA"), nullptr);
    EXPECT_NE(t.world.Find("Keeper"), nullptr);
    EXPECT_NE(t.world.Find("LocalB"), nullptr);
    EXPECT_TRUE(engine::Scenes(t.world).IsSceneInGame("Scene-B"));
    EXPECT_FALSE(engine::Scenes(t.world).IsSceneInGame("Scene-C"));
    EXPECT_EQ(engine::Scenes(t.world).activeSceneIndex(), 1);
}

TEST(SceneTest, AnAsynchronousLoadHoldsUntilActivationIsAllowed) {
    TestWorld t;
    engine::Scenes(t.world).LoadSceneList();
    engine::Scenes(t.world).LoadSceneNow("Scene-A");
    auto op = engine::Scenes(t.world).LoadSceneAsync("Scene-B");
    // Cleared before a frame runs, so the load can't activate first. While it is held, progress
    // stops at 0.9 and isDone stays false, even after ten frames.
    op->allowSceneActivation = false;
    t.Frames(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    op->allowSceneActivation = true;
    t.Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(engine::Scenes(t.world).activeSceneName(), "Scene-B");
}

TEST(SceneTest, ATemplateInstanceIsPlacedBeforeItWakesAndRefersToItsOwnObjects) {
    TestWorld t;
    auto asset = t.world.assets().Load<engine::TemplateAsset>("templates/probe_pair.json");
    engine::GameObject& first =
        engine::Instantiate(t.world, *asset, engine::Vec3(5, 0, 0), engine::Quat(1, 0, 0, 0));
    // A second copy of the same asset, so that the last check can tell a reference bound to each
    // copy's own objects from one shared through the asset.
    engine::GameObject& second =
        engine::Instantiate(t.world, *asset, engine::Vec3(-5, 0, 0), engine::Quat(1, 0, 0, 0));
    auto* probe = first.GetComponent<SceneProbe>();
    // No frame has run since Instantiate, so Awake ran inside that call, with the position already
    // set.
    EXPECT_FLOAT_EQ(probe->positionAtAwake.x, 5);
    EXPECT_FLOAT_EQ(probe->Speed, 2);
    ASSERT_TRUE(probe->Partner);
    EXPECT_EQ(probe->Partner.get(), &first.transform().Find("Second")->gameObject());
    EXPECT_NE(second.GetComponent<SceneProbe>()->Partner.get(), probe->Partner.get());
}

TEST(SceneTest, AnInstanceOverridesPlacementAndFieldsOfTheTemplate) {
    TestWorld t;
    // Each override entry names an object of the instance, here its root and then the child
    // "Second". Under it stand a component type with its fields, or a property of the object such
    // as active. Speed becomes 9 in place of the template's 2.
    auto& go =
        t.Build({{"template", "templates/probe_pair.json"},
                 {"name", "Custom"},
                 {"position", {3, 4}},
                 {"overrides", {{"", {{"SceneProbe", {{"Speed", 9}}}}}, {"Second", {{"active", false}}}}}});
    EXPECT_EQ(go.name(), "Custom");
    EXPECT_FLOAT_EQ(go.transform().position().y, 4);
    EXPECT_FLOAT_EQ(go.GetComponent<SceneProbe>()->Speed, 9);
    EXPECT_FALSE(go.transform().Find("Second")->gameObject().activeSelf());
}

}  // namespace
