// The object pool: reuse restores the template's placement and marked values and replays the
// lifecycle; with the pool off, plain creation and destruction.

#include <gtest/gtest.h>

#include "engine/pool/object_pool.hpp"
#include "engine/reflect/registry.hpp"
#include "game/effects/pool_extension_methods.hpp"
#include "support/test_world.hpp"

namespace {

using game::PoolExtensionMethods;
using testing_support::TestWorld;

class PooledProbe : public engine::Component {
public:
    int Restored = 0;
    int Kept = 0;
    int starts = 0;
    void Start() override { ++starts; }
    static void Reflect(engine::TypeBuilder<PooledProbe>& t) {
        t.Field("Restored", &PooledProbe::Restored).PoolRestore().Field("Kept", &PooledProbe::Kept);
    }
};
ENGINE_COMPONENT(PooledProbe);

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        asset = t.world.assets().Load<engine::TemplateAsset>("templates/pooled_effect.json");
    }
    void TearDown() override { PoolExtensionMethods::SetPoolEnabled(t.world, true); }
    engine::GameObject& Take(engine::Vec3 at) {
        return PoolExtensionMethods::PoolInstantiate(t.world, asset, at, engine::ZRotation(30));
    }
    TestWorld t;
    engine::Template asset;
};

TEST_F(PoolTest, AReturnedInstanceIsReusedAsIfNew) {
    engine::GameObject& first = Take({1, 2, 0});
    t.Frames(1);
    auto* probe = first.GetComponent<PooledProbe>();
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
    t.Frames(1);
    EXPECT_EQ(probe->starts, 2);
    EXPECT_EQ(t.world.system<engine::ObjectPool>().pooledCount(asset), 1u);
}

TEST_F(PoolTest, AnInstanceStillInUseIsNotHandedOutTwice) {
    engine::GameObject& a = Take({0, 0, 0});
    engine::GameObject& b = Take({0, 0, 0});
    EXPECT_NE(&a, &b);
}

TEST_F(PoolTest, ADelayedReturnWaitsForGameTime) {
    engine::GameObject& go = Take({0, 0, 0});
    PoolExtensionMethods::PoolDestroy(go, 0.5f);
    t.Seconds(0.4);
    EXPECT_TRUE(go.activeSelf());
    t.Seconds(0.2);
    EXPECT_FALSE(go.activeSelf());
}

TEST_F(PoolTest, WithThePoolOffObjectsAreCreatedAndDestroyed) {
    PoolExtensionMethods::SetPoolEnabled(t.world, false);
    engine::Ref<engine::GameObject> go(&Take({0, 0, 0}));
    PoolExtensionMethods::PoolDestroy(*go);
    t.Frames(1);
    EXPECT_FALSE(go);
    EXPECT_EQ(t.world.system<engine::ObjectPool>().pooledCount(asset), 0u);
}

TEST_F(PoolTest, DestroyedInstancesAreSkippedAndDroppedWhenThePoolIsSwitchedOn) {
    engine::GameObject& go = Take({0, 0, 0});
    t.world.Destroy(go);
    t.Frames(1);
    engine::GameObject& fresh = Take({0, 0, 0});
    EXPECT_TRUE(fresh.alive());
    PoolExtensionMethods::SetPoolEnabled(t.world, true);
    EXPECT_EQ(t.world.system<engine::ObjectPool>().pooledCount(asset), 1u);
}

}  // namespace
