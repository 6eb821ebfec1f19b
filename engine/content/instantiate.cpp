/*
 * Both Instantiate overloads go through InstantiateRecorded, which builds the template's objects
 * unparented, places the root and only then lets Finish read the fields and wake it; they drop the
 * record it returns.
 */
#include "engine/content/instantiate.hpp"

#include "engine/core/world.hpp"

namespace engine {

void PlaceInstance(Transform& t, const LocalPlacement& own, Transform* parent, bool worldSpace,
                   const Vec3* position, const Quat* rotation) {
    // A reused instance may still hang under an old parent. Detached, it takes its own placement
    // as world values, which SetParent can then keep when worldSpace is set.
    t.SetParent(nullptr, false);
    own.ApplyTo(t);
    if (parent) t.SetParent(parent, worldSpace);
    if (position) t.SetPosition(*position);
    if (rotation) t.SetRotation(*rotation);
}

// The record points into asset's JSON without owning the asset, so whoever keeps the record keeps
// the asset alive too.
Instance InstantiateRecorded(World& world, const TemplateAsset& asset, Transform* parent, bool worldSpace,
                             const Vec3* position, const Quat* rotation) {
    ObjectBuilder builder(world);
    GameObject& root = builder.AddTemplate(asset);
    // Placement is settled before the instance wakes up.
    PlaceInstance(root.transform(), builder.record().rootPlacement, parent, worldSpace, position, rotation);
    auto record = builder.Finish({&root});
    return {&root, std::move(record)};
}

GameObject& Instantiate(World& world, const TemplateAsset& asset, Transform* parent,
                        bool instantiateInWorldSpace) {
    return *InstantiateRecorded(world, asset, parent, instantiateInWorldSpace, nullptr, nullptr).root;
}

GameObject& Instantiate(World& world, const TemplateAsset& asset, const Vec3& position, const Quat& rotation,
                        Transform* parent) {
    return *InstantiateRecorded(world, asset, parent, false, &position, &rotation).root;
}

}  // namespace engine
