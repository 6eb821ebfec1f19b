#pragma once
// A scene object: name, tag, layer, activation, a Transform and an ordered list of components.
// Objects are owned by the World; everyone else holds plain pointers found at start, or Refs.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/transform.hpp"
#include "engine/object/ref.hpp"

namespace engine {

class Component;
class World;

// Whether a component is still alive (not yet destroyed); defined with Component.
bool ComponentAlive(const Component* component);

class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    std::string_view contextName() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    // A number unique to this object in this run (used for call signs and the like).
    int instanceId() const { return instanceId_; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and under active parents; kept up to date whenever an own flag or a parent
    // changes, so reading it costs nothing.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation runs Awake (first time), OnEnable/OnDisable over the affected subtree, and
    // deactivation ends the timed sequences of its components.
    void SetActive(bool active);

    // Index of the loaded scene the object belongs to; PersistentScene survives scene loads.
    static constexpr int PersistentScene = 0;
    int scene() const;
    // Set by the World while loading; roots only.
    void SetScene(int scene) { scene_ = scene; }

    // Components.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        AttachComponent(std::move(c));
        return ref;
    }
    // Adds a component made elsewhere (the registry's factory).
    Component& AttachComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && ComponentAlive(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && ComponentAlive(c.get())) out.push_back(t);
        return out;
    }
    // This object, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* found = t->gameObject().GetComponent<T>()) return found;
        return nullptr;
    }
    // This object, then its descendants depth first in child order. Inactive ones are skipped
    // unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (Transform* child : transform_.children())
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }

    // Lifecycle bookkeeping used by the World.
    bool initialized() const { return initialized_; }
    void Initialize();  // Awake and OnEnable for an active, freshly built object tree.
    bool destroying() const { return destroying_; }
    int RootIndex() const;
    // The object pool reuses an inactive instance as if newly created: every component of the
    // subtree wakes, enables and starts again on the next activation.
    void ResetLifecycleForReuse();

private:
    friend class Transform;
    friend class World;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* c : GetComponents<T>())
            out.push_back(c);
        for (Transform* child : transform_.children())
            child->gameObject().CollectInChildren(out, includeInactive);
    }
    void OnParentChanged(bool wasActiveInHierarchy);
    // Brings activeInHierarchy up to date over the subtree after an own flag or a parent
    // changed, before any component hears of it.
    void RefreshActiveInHierarchy();
    void PropagateActivation(bool becameActive);
    void Kill();  // OnDisable, OnDestroy, lifetime end for the whole subtree.

    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    int instanceId_;
    int scene_ = 1;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool initialized_ = false;
    bool destroying_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
