// The object pool: reuse restores the template's placement and marked values and replays the
// lifecycle; with the pool off, plain creation and destruction.

#include <gtest/gtest.h>

#include "engine/pool/object_pool.hpp"
#include "engine/reflect/registry.hpp"
#include "game/effects/pool_extension_methods.hpp"
#include "support/param_name.hpp"
#include "support/test_world.hpp"

namespace {

using game::PoolExtensionMethods;
using testing_support::TestWorld;

// A component with one field marked for restoring and one not, so that a reuse shows the
// difference between them. The template in the tests below sets Restored to 3.
class PooledProbe : public engine::Component {
public:
    int Restored = 0;
    int Kept = 0;
    // This is not reflected and nothing resets it, so it adds up the Start calls over all uses of
    // the same instance.
    int starts = 0;
    void Start() override { ++starts; }
    static void Reflect(engine::TypeBuilder<PooledProbe>& t) {
        // PoolRestore applies to the field named just before it, so the order of this chain
        // decides which one is marked.
        t.Field("Restored", &PooledProbe::Restored).PoolRestore().Field("Kept", &PooledProbe::Kept);
    }
};
ENGINE_COMPONENT(PooledProbe);

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        asset = t.world.assets().Load<engine::TemplateAsset>("templates/pooled_effect.json");
    }
    // This runs after a failed test too, so the pool is on again however the test ended.
    void TearDown() override { PoolExtensionMethods::SetPoolEnabled(t.world, true); }
    engine::GameObject& Take(engine::Vec3 at) {
        return PoolExtensionMethods::PoolInstantiate(t.world, asset, at, engine::ZRotation(30));
    }
    TestWorld t;
    // Declared after the world, so it is destroyed before it.
    engine::Template asset;
};

TEST_F(PoolTest, AReturnedInstanceIsReusedAsIfNew) {
    engine::GameObject& first = Take({1, 2, 0});
    // The first Start runs in this frame; the count of 2 further down relies on it.
    t.Frames(1);
    auto* probe = first.GetComponent<PooledProbe>();
    // Both fields and the scale get values the template does not have, so that a skipped restore
    // shows.
    probe->Restored = 99;
    probe->Kept = 99;
    first.transform().SetLocalScale(4);
    PoolExtensionMethods::PoolDestroy(first);
    t.Frames(1);
    EXPECT_FALSE(first.activeSelf());

    engine::GameObject& again = Take({5, 6, 0});
    EXPECT_EQ(&again, &first);
    EXPECT_TRUE(again.activeSelf());
    EXPECT_EQ(probe->Restored, 3);  // marked: back to the template's value
    EXPECT_EQ(probe->Kept, 99);     // not marked: as left
    EXPECT_FLOAT_EQ(again.transform().localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(again.transform().position().x, 5);
    // Start is called again in the frame after the reuse, not by the take itself.
    t.Frames(1);
    EXPECT_EQ(probe->starts, 2);
    // The only instance is in use at this point and is still counted, so pooledCount covers
    // instances handed out as well as idle ones.
    EXPECT_EQ(t.world.system<engine::ObjectPool>().pooledCount(asset), 1u);
}

// A template taken with its own placement, returned and taken again.
struct OwnPlacementCase {
    const char* templatePath;
    engine::Vec3 position;
    float zAngle;
    float scaleX;
};

class PoolPlacementTest : public ::testing::TestWithParam<OwnPlacementCase> {
protected:
    TestWorld t;
};

TEST_P(PoolPlacementTest, AReusedInstanceGetsTheTemplatesOwnPlacementAsTheFirstDid) {
    const OwnPlacementCase& c = GetParam();
    auto asset = t.world.assets().Load<engine::TemplateAsset>(c.templatePath);
    engine::GameObject& parent = t.world.CreateObject("Parent");
    // The parent stands away from the origin so that local and world positions differ. A template
    // at local x 0 must end up at world x 10; a placement applied in world space would read as
    // local x -10.
    parent.transform().SetPosition({10, 0, 0});
    // The first pass creates the instance and the second gets it back with the values spoilt at
    // the end of the first. The count of 1 after the loop proves that no second instance was made.
    for (int take = 0; take < 2; ++take) {
        SCOPED_TRACE(take == 0 ? "new" : "reused");
        engine::GameObject& go =
            PoolExtensionMethods::PoolInstantiate(t.world, asset, &parent.transform(), false);
        const engine::Transform& tr = go.transform();
        EXPECT_EQ(tr.parent(), &parent.transform());
        EXPECT_NEAR(glm::distance(tr.localPosition(), c.position), 0, 1e-5f);
        EXPECT_NEAR(tr.zAngle(), c.zAngle, 1e-3f);
        EXPECT_FLOAT_EQ(tr.localScale().x, c.scaleX);
        go.transform().SetLocalPosition({7, 7, 7});
        go.transform().SetZAngle(-90);
        go.transform().SetLocalScale(3);
        PoolExtensionMethods::PoolDestroy(go);
        t.Frames(1);
    }
    EXPECT_EQ(t.world.system<engine::ObjectPool>().pooledCount(asset), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Templates, PoolPlacementTest,
    ::testing::Values(OwnPlacementCase{"templates/turned_effect.json", {0, 0, 0}, 45, 2},
                      // An instance of another template: its placement over the inner one's.
                      OwnPlacementCase{"templates/placed_instance.json", {1, 2, 0}, 45, 2},
                      OwnPlacementCase{"templates/pooled_effect.json", {0, 0, -1}, 0, 0.5f}),
    [](const auto& info) {
        std::string name = info.param.templatePath;
        // Cuts the 10 characters of "templates/" and the 5 of ".json": the 28 characters of
        // "templates/turned_effect.json" leave 13, "turned_effect".
        return testing_support::ParamName(name.substr(10, name.size() - 15));
    });

TEST_F(PoolTest, AnInstanceStillInUseIsNotHandedOutTwice) {
    engine::GameObject& a = Take({0, 0, 0});
    engine::GameObject& b = Take({0, 0, 0});
    EXPECT_NE(&a, &b);
}

TEST_F(PoolTest, ADelayedReturnWaitsForGameTime) {
    engine::GameObject& go = Take({0, 0, 0});
    PoolExtensionMethods::PoolDestroy(go, 0.5f);
    // 0.4 s is short of the delay of 0.5 s, and the further 0.2 s takes the total to 0.6 s, past
    // it.
    t.Seconds(0.4);
    EXPECT_TRUE(go.activeSelf());
    t.Seconds(0.2);
    EXPECT_FALSE(go.activeSelf());
}

TEST_F(PoolTest, WithThePoolOffObjectsAreCreatedAndDestroyed) {
    PoolExtensionMethods::SetPoolEnabled(t.world, false);
    // A Ref turns false once its object is destroyed, so it can be asked afterwards, when a plain
    // reference would dangle.
    engine::Ref<engine::GameObject> go(&Take({0, 0, 0}));
    PoolExtensionMethods::PoolDestroy(*go);
    t.Frames(1);
    EXPECT_FALSE(go);
    EXPECT_EQ(t.world.system<engine::ObjectPool>().pooledCount(asset), 0u);
}

TEST_F(PoolTest, DestroyedInstancesAreSkippedAndDroppedWhenThePoolIsSwitchedOn) {
    engine::GameObject& go = Take({0, 0, 0});
    // The object is destroyed directly, without the pool being told, so the next take must not
    // hand it out again.
    t.world.Destroy(go);
    t.Frames(1);
    engine::GameObject& fresh = Take({0, 0, 0});
    EXPECT_TRUE(fresh.alive());
    PoolExtensionMethods::SetPoolEnabled(t.world, true);
    // Only the fresh instance is left in the count; the destroyed one is dropped by this call at
    // the latest.
    EXPECT_EQ(t.world.system<engine::ObjectPool>().pooledCount(asset), 1u);
}

}  // namespace
