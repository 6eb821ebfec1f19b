/*
 * Sends each request either to the world's object pool or to plain creation and destruction,
 * depending on one static flag that all worlds share. Both ways of creating end in the pool's
 * Take, and the two ways of destroying differ in that one can wait and the other acts at once.
 */
#include "game/effects/pool_extension_methods.hpp"

#include "engine/pool/object_pool.hpp"

namespace game {

void PoolExtensionMethods::SetPoolEnabled(engine::World& world, bool enabled) {
    poolEnabled = enabled;
    // Only switching on touches the pool; switching off leaves its entries as they are.
    if (enabled) world.system<engine::ObjectPool>().DropDestroyed();
}

engine::GameObject& PoolExtensionMethods::PoolInstantiate(engine::World& world, const engine::Template& asset,
                                                          const engine::Vec3& position,
                                                          const engine::Quat& rotation,
                                                          engine::Transform* parent) {
    if (!poolEnabled) return engine::Instantiate(world, *asset, position, rotation, parent);
    // Position and rotation go by pointer because the overload below has none to give and passes
    // null for both.
    return world.system<engine::ObjectPool>().Take(asset, parent, false, &position, &rotation);
}

engine::GameObject& PoolExtensionMethods::PoolInstantiate(engine::World& world, const engine::Template& asset,
                                                          engine::Transform* parent,
                                                          bool instantiateInWorldSpace) {
    if (!poolEnabled) return engine::Instantiate(world, *asset, parent, instantiateInWorldSpace);
    return world.system<engine::ObjectPool>().Take(asset, parent, instantiateInWorldSpace, nullptr, nullptr);
}

void PoolExtensionMethods::PoolDestroy(engine::GameObject& object, float delaySeconds) {
    engine::World& world = object.world();
    // The flag is read now and not remembered from creation, so an object made while the pool was
    // off is still handed to the pool if it is on by this time.
    if (!poolEnabled) {
        world.Destroy(object, delaySeconds);
        return;
    }
    world.system<engine::ObjectPool>().ReturnAfter(object, delaySeconds);
}

void PoolExtensionMethods::PoolDestroyImmediate(engine::GameObject& object) {
    engine::World& world = object.world();
    if (!poolEnabled) {
        world.DestroyImmediate(object);
        return;
    }
    world.system<engine::ObjectPool>().Return(object);
}

}  // namespace game
