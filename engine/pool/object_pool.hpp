#pragma once
// Pools of template instances. Taking gives a returned instance back, reset to the template's
// placement and to the template's values of every field marked for restoring, then woken as
// if newly created; returning deactivates it until it is taken again. Instances die with
// their scene like any object; the pool skips dead ones.

#include <map>
#include <memory>
#include <vector>

#include "engine/content/instantiate.hpp"
#include "engine/core/world.hpp"

namespace engine {

class ObjectPool : public WorldSystem {
public:
    explicit ObjectPool(World& world) : world_(world) {}

    // position and rotation, when given, are world placement; otherwise the template's own
    // placement applies relative to parent (kept in world space when worldSpace).
    GameObject& Take(const Template& asset, Transform* parent, bool worldSpace, const Vec3* position,
                     const Quat* rotation);
    // Objects that did not come from a pool are destroyed instead.
    void Return(GameObject& object);
    // Returns after the delay of game time (0: at the end of this frame).
    void ReturnAfter(GameObject& object, float delaySeconds);
    // Forgets instances that have been destroyed.
    void DropDestroyed();
    size_t pooledCount(const Template& asset) const;

    void LateFrame() override;

private:
    struct Entry {
        Ref<GameObject> object;
        std::shared_ptr<InstanceRecord> record;  // also the template's placement to reset to
        bool inUse = true;
    };
    Entry* Find(const GameObject& object);
    void Restore(Entry& entry);

    World& world_;
    std::map<const TemplateAsset*, std::vector<Entry>> pools_;
    std::map<const TemplateAsset*, Template> keepAlive_;
    struct DelayedReturn {
        Ref<GameObject> object;
        double due;
    };
    std::vector<DelayedReturn> delayed_;
};

}  // namespace engine
