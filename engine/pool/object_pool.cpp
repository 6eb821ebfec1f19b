/*
 * Keeps a list of instances per template and hands out the first idle live one, or instantiates
 * another when there is none. Returning only deactivates an object, so its old state stays until
 * Take resets it. Delayed returns wait in one list, from which LateFrame takes those that are due.
 */
#include "engine/pool/object_pool.hpp"

#include <algorithm>

#include "engine/reflect/registry.hpp"

namespace engine {

GameObject& ObjectPool::Take(const Template& asset, Transform* parent, bool worldSpace, const Vec3* position,
                             const Quat* rotation) {
    auto& entries = pools_[asset.get()];
    // Pools are keyed by the asset's address; holding the asset keeps that address from being
    // reused by another one.
    keepAlive_[asset.get()] = asset;
    for (Entry& e : entries) {
        GameObject* go = e.object.get();
        if (e.inUse || !go || go->destroying()) continue;
        e.inUse = true;
        PlaceInstance(go->transform(), e.record->rootPlacement, parent, worldSpace, position, rotation);
        // Placement and fields are reset before activation, so the components wake with the
        // template's values.
        Restore(e);
        go->ResetLifecycleForReuse();
        go->SetActive(true);
        return *go;
    }
    Instance instance = InstantiateRecorded(world_, *asset, parent, worldSpace, position, rotation);
    Entry e;
    e.object = Ref<GameObject>(instance.root);
    e.record = instance.record;
    entries.push_back(std::move(e));
    return *instance.root;
}

// Each restored field first gets the type's default, then the template's value if it has one. A
// field with default 1, authored as 5 and now 9, ends at 5; not authored, it ends at 1.
void ObjectPool::Restore(Entry& entry) {
    for (auto& source : entry.record->sources) {
        Component& c = *source.component;
        const TypeInfo* info = Registry::Find(c);
        if (!info || !info->create) continue;
        std::unique_ptr<Component> defaults;
        for (const FieldInfo& field : info->fields) {
            if (!info->poolRestoreAll && !field.poolRestore) continue;
            // Made at most once per component, and only if some field needs restoring.
            if (!defaults) defaults = info->create();
            field.copy(c, *defaults);
            if (auto it = source.fields->find(field.name); it != source.fields->end()) {
                source.context->SetPath(source.path);
                PathScope scope(*source.context, field.name);
                field.read(c, *it, *source.context);
            }
        }
    }
}

ObjectPool::Entry* ObjectPool::Find(const GameObject& object) {
    for (auto& [asset, entries] : pools_)
        for (Entry& e : entries)
            if (e.object.get() == &object) return &e;
    return nullptr;
}

void ObjectPool::Return(GameObject& object) {
    Entry* e = Find(object);
    if (!e) {
        world_.Destroy(object);
        return;
    }
    e->inUse = false;
    object.SetActive(false);
}

void ObjectPool::ReturnAfter(GameObject& object, float delaySeconds) {
    delayed_.push_back({Ref<GameObject>(&object), world_.time().time() + delaySeconds});
}

void ObjectPool::LateFrame() {
    double now = world_.time().time();
    // Entries still waiting move to the front, due ones to the back, both in order: at time 10,
    // dues of 9, 12 and 10 leave 12 waiting and return 9, then 10.
    auto due =
        std::stable_partition(delayed_.begin(), delayed_.end(), [now](auto& d) { return d.due > now; });
    // Due entries leave delayed_ before any is returned, because deactivating an object can run
    // code that calls ReturnAfter and grows the list.
    std::vector<DelayedReturn> returning(due, delayed_.end());
    delayed_.erase(due, delayed_.end());
    for (auto& d : returning)
        if (GameObject* go = d.object.get()) Return(*go);
}

void ObjectPool::DropDestroyed() {
    for (auto& [asset, entries] : pools_)
        entries.erase(std::remove_if(entries.begin(), entries.end(), [](auto& e) { return !e.object; }),
                      entries.end());
}

// Counts instances in use as well as idle ones, and destroyed ones until DropDestroyed runs.
size_t ObjectPool::pooledCount(const Template& asset) const {
    auto it = pools_.find(asset.get());
    return it == pools_.end() ? 0 : it->second.size();
}

}  // namespace engine
