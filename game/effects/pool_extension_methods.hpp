#pragma once
// The game's layer over the object pool: every short-lived effect is taken and returned
// through these. With the pool switched off they fall back to plain creation and destruction.

#include "engine/content/instantiate.hpp"
#include "engine/core/world.hpp"

namespace game {

class PoolExtensionMethods {
public:
    PoolExtensionMethods() = delete;

    static bool PoolEnabled() { return poolEnabled; }
    // Switching the pool on drops the entries whose objects have been destroyed.
    static void SetPoolEnabled(engine::World& world, bool enabled);

    // At a world position and rotation, optionally under parent.
    static engine::GameObject& PoolInstantiate(engine::World& world, const engine::Template& asset,
                                               const engine::Vec3& position, const engine::Quat& rotation,
                                               engine::Transform* parent = nullptr);
    // Keeping the template's own placement relative to parent.
    static engine::GameObject& PoolInstantiate(engine::World& world, const engine::Template& asset,
                                               engine::Transform* parent, bool instantiateInWorldSpace);
    template <class T>
    static T* PoolInstantiate(engine::World& world, const engine::Template& asset,
                              const engine::Vec3& position, const engine::Quat& rotation,
                              engine::Transform* parent = nullptr) {
        return PoolInstantiate(world, asset, position, rotation, parent).GetComponent<T>();
    }

    // Back to the pool (or destroyed) after the delay of game time; 0 is at the end of the frame.
    static void PoolDestroy(engine::GameObject& object, float delaySeconds = 0);
    static void PoolDestroyImmediate(engine::GameObject& object);

private:
    static inline bool poolEnabled = true;
};

}  // namespace game
