#pragma once
// Base of every behaviour attached to a scene object. The engine calls the hooks below; each
// comment says when, and what the hook must not do.

#include <string_view>

#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/object/ref.hpp"
#include "engine/random/random.hpp"
#include "engine/sequence/sequence.hpp"
#include "engine/time/time.hpp"

namespace engine {

class World;
class Collider2D;
struct Collision2D;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }
    World& world() const { return owner_->world(); }
    // The world's services: clocks, input, random numbers (the trace is world().trace()).
    const Time& time() const;
    Input& input() const;
    Random& random() const;
    std::string_view contextName() const override { return owner_->name(); }

    bool enabled() const { return enabled_; }
    // Enabling a component of an active object calls OnEnable (and later Start); disabling
    // calls OnDisable. Its timed sequences keep running either way.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }
    bool started() const { return started_; }

    // Starts a timed sequence owned by this component; it runs at once until its first wait.
    void StartSequence(Sequence sequence);
    // Ends every timed sequence this component started.
    void StopAllSequences();

    template <class T>
    T* GetComponent() const {
        return owner_->GetComponent<T>();
    }
    template <class T>
    T* GetComponentInParent() const {
        return owner_->GetComponentInParent<T>();
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return owner_->GetComponentInChildren<T>(includeInactive);
    }

    // --- Lifecycle hooks ---

    // Once, when the object is first active: right after a scene or template finished loading
    // (all objects of the file exist and their fields are set), or when added at run time.
    // Runs even when the component is disabled. May create objects; partners may not have
    // run their own Awake yet.
    virtual void Awake() {}
    // Each time the component becomes enabled on an active object (after Awake).
    virtual void OnEnable() {}
    // Each time it stops being enabled on an active object, and before OnDestroy.
    virtual void OnDisable() {}
    // Once, before the first frame or physics step the component takes part in, while it is
    // enabled and its object active. Every Awake of the same load has run.
    virtual void Start() {}
    // Every frame, while enabled and active.
    virtual void Update() {}
    // Every physics step, before the simulation, while enabled and active.
    virtual void FixedUpdate() {}
    // Every frame after every Update and the timed sequences.
    virtual void LateUpdate() {}
    // Once, when the object or the component is destroyed (deferred to the end of the frame).
    // Undo here what Event::Subscribe did (an engine::Subscription member ends by itself).
    // Must not create objects.
    virtual void OnDestroy() {}

    // Contacts and trigger areas, delivered after the physics step (never inside the
    // simulation, so they may change the world freely), to every component of both objects
    // involved, disabled components included.
    virtual void OnCollisionEnter(const Collision2D&) {}
    virtual void OnCollisionExit(const Collision2D&) {}
    virtual void OnTriggerEnter(Collider2D&) {}
    virtual void OnTriggerExit(Collider2D&) {}

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable has run without a matching OnDisable
};

}  // namespace engine
