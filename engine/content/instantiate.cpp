#include "engine/content/instantiate.hpp"

#include "engine/core/world.hpp"

namespace engine {

Instance InstantiateRecorded(World& world, const TemplateAsset& asset, Transform* parent, bool worldSpace,
                             const Vec3* position, const Quat* rotation) {
    ObjectBuilder builder(world);
    LoadContext& ctx = builder.NewContext(asset.path);
    GameObject& root = builder.Add(asset.root, nullptr, ctx);
    Transform& t = root.transform();
    if (parent) t.SetParent(parent, worldSpace);
    // Placement is settled before the instance wakes up.
    if (position) t.SetPosition(*position);
    if (rotation) t.SetRotation(*rotation);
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
