/*
 * Keeps each object's cached activity flag and takes its components through Awake, OnEnable,
 * OnDisable and OnDestroy. A change of activity first refreshes the flags down the tree, then
 * PropagateActivation runs the hooks, parents before children. Until Initialize or an activation
 * from above has reached an object, its components are only stored. Hooks may change the tree
 * themselves, so state is tested again after them.
 */
#include "engine/core/game_object.hpp"

#include <algorithm>

#include "engine/core/component.hpp"
#include "engine/core/world.hpp"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), instanceId_(world.NextInstanceId()), transform_(*this) {}

GameObject::~GameObject() {
    // Children are owned by the World; only unlink them here.
    for (Transform* child : transform_.children_) {
        // Cut the link first: the refresh then treats the child as a root, whose flag follows its
        // own activeSelf_ alone. No hooks run here.
        child->parent_ = nullptr;
        child->owner_.RefreshActiveInHierarchy();
    }
    transform_.DetachFromParent();
}

void GameObject::RefreshActiveInHierarchy() {
    // Only objects whose flag changes pass the change on to their children.
    std::vector<GameObject*> pending{this};
    while (!pending.empty()) {
        GameObject& go = *pending.back();
        pending.pop_back();
        const Transform* parent = go.transform_.parent();
        bool active = go.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
        // An unchanged flag ends the walk on this branch: below a child that is itself switched
        // off, nothing changes when the parent is switched.
        if (active == go.activeInHierarchy_) continue;
        go.activeInHierarchy_ = active;
        for (Transform* child : go.transform_.children())
            pending.push_back(&child->gameObject());
    }
}

int GameObject::scene() const {
    const Transform* t = &transform_;
    while (t->parent())
        t = t->parent();
    // Only the root's number counts, so an object moved under another root takes that root's
    // scene.
    return t->gameObject().scene_;
}

int GameObject::RootIndex() const {
    auto roots = world_.RootObjects();
    auto it = std::find(roots.begin(), roots.end(), this);
    // An object that is not among the roots gets 0, the same as the first root.
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    if (initialized_ && activeInHierarchy()) {
        // Set before the call, so an activation started inside Awake does not wake the component
        // again.
        c.awakened_ = true;
        c.Awake();
        // Awake may have destroyed or disabled the component, or deactivated the object.
        if (c.alive() && c.enabled_ && activeInHierarchy()) {
            c.enabledCalled_ = true;
            c.OnEnable();
            world_.QueueStart(c);
        }
    }
    return c;
}

void GameObject::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    if (!activeInHierarchy()) {
        // Inactive objects wake up on their first activation; their children are marked now.
        for (Transform* child : transform_.children())
            child->gameObject().Initialize();
        return;
    }
    PropagateActivation(true);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Under an inactive parent only activeSelf_ changes: the object stays inactive in the
    // hierarchy and no hook runs.
    bool parentActive = !transform_.parent() || transform_.parent()->gameObject().activeInHierarchy();
    activeSelf_ = active;
    // The whole subtree's flags are settled before the first hook, so hooks read the new state
    // everywhere.
    RefreshActiveInHierarchy();
    if (parentActive && initialized_) PropagateActivation(active);
}

void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
    // Reads the cached flag, so it must be refreshed for the new parent before this call.
    bool now = activeInHierarchy();
    if (initialized_ && now != wasActiveInHierarchy) PropagateActivation(now);
}

// Runs over the subtree whose activeInHierarchy just changed to becameActive.
void GameObject::PropagateActivation(bool becameActive) {
    if (!alive()) return;
    if (becameActive) {
        // Children reached through an active parent come here without passing Initialize.
        initialized_ = true;
        // Every component of the object wakes before any of them is enabled.
        for (size_t i = 0; i < components_.size(); ++i) {
            // Indexed because a hook may attach components and move the vector's storage. One
            // attached now is woken by AttachComponent, and its flags make both loops skip it.
            Component& c = *components_[i];
            if (!c.awakened_ && c.alive()) {
                c.awakened_ = true;
                c.Awake();
                if (!activeInHierarchy()) return;  // Awake deactivated the object
            }
        }
        for (size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (c.alive() && c.enabled_ && !c.enabledCalled_) {
                c.enabledCalled_ = true;
                c.OnEnable();
                world_.QueueStart(c);
                // The nested deactivation has already run its own hooks; going on would enable
                // components of an inactive object.
                if (!activeInHierarchy()) return;
            }
        }
    } else {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            // Deactivating ends the sequences, whereas disabling a component leaves them running.
            world_.sequences().StopOwnedBy(c);
            if (c.alive() && c.enabledCalled_) {
                c.enabledCalled_ = false;
                c.OnDisable();
            }
        }
    }
    // Children follow unless they hold their own inactive flag; those are still part of the
    // woken tree and wake on their own first activation. Copy: handlers may reparent.
    auto children = transform_.children();
    for (Transform* child : children) {
        GameObject& go = child->gameObject();
        // A hook run earlier in this walk may have destroyed the child.
        if (!go.alive()) continue;
        if (go.activeSelf_)
            go.PropagateActivation(becameActive);
        else if (becameActive)
            go.Initialize();
    }
}

void GameObject::Kill() {
    if (!alive()) return;
    destroying_ = true;
    auto children = transform_.children();
    // Children are finished completely before the parent's own components get OnDisable.
    for (Transform* child : children)
        child->gameObject().Kill();
    for (auto& c : components_) {
        if (!c->alive()) continue;
        world_.sequences().StopOwnedBy(*c);
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
    }
    // A second pass, so every component has been disabled before the first OnDestroy.
    for (auto& c : components_) {
        if (!c->alive()) continue;
        // A component that never woke gets no OnDestroy. It is marked dead only after the hook,
        // which therefore still runs on a live component.
        if (c->awakened_) c->OnDestroy();
        c->MarkDead();
    }
    MarkDead();
}

void GameObject::ResetLifecycleForReuse() {
    for (auto& c : components_) {
        if (c->enabledCalled_) continue;  // only inactive objects are reused
        // initialized_ stays set, so the next SetActive(true) goes straight to
        // PropagateActivation, which runs Awake again.
        c->awakened_ = false;
        c->started_ = false;
    }
    for (Transform* child : transform_.children())
        child->gameObject().ResetLifecycleForReuse();
}

}  // namespace engine
