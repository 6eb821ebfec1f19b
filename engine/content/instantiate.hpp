#pragma once
// Instantiating scene-object templates at run time.

#include <memory>

#include "engine/content/object_builder.hpp"
#include "engine/content/template_asset.hpp"
#include "engine/math/types.hpp"

namespace engine {

class GameObject;
class Transform;
class World;

using Template = std::shared_ptr<const TemplateAsset>;

struct Instance {
    GameObject* root = nullptr;
    std::shared_ptr<InstanceRecord> record;
};

// With the template's own placement, relative to parent when there is one (or kept in world
// space when instantiateInWorldSpace).
GameObject& Instantiate(World& world, const TemplateAsset& asset, Transform* parent = nullptr,
                        bool instantiateInWorldSpace = false);
// At a world position and rotation, optionally under parent.
GameObject& Instantiate(World& world, const TemplateAsset& asset, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);
// Places an instance, new or reused: the template's own placement, relative to parent when
// there is one (kept in world space when worldSpace), then the world position and rotation
// when given.
void PlaceInstance(Transform& transform, const LocalPlacement& own, Transform* parent, bool worldSpace,
                   const Vec3* position, const Quat* rotation);
// The same as Instantiate, also handing back what the instance was built from (for the object pool).
Instance InstantiateRecorded(World& world, const TemplateAsset& asset, Transform* parent, bool worldSpace,
                             const Vec3* position, const Quat* rotation);

}  // namespace engine
