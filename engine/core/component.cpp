/*
 * Forwards a component's services to its world and pairs OnEnable with OnDisable when the enabled
 * flag changes.
 */
#include "engine/core/component.hpp"

#include "engine/core/world.hpp"

namespace engine {

bool ComponentAlive(const Component* component) {
    return component->alive();
}

const Time& Component::time() const {
    return world().time();
}
Input& Component::input() const {
    return world().input();
}
Random& Component::random() const {
    return world().random();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored, so a component not yet awake or on an inactive object gets its
    // hook later, when activation reads enabled_.
    if (!awakened_ || !alive() || !owner_->activeInHierarchy()) return;
    if (enabled && !enabledCalled_) {
        enabledCalled_ = true;
        OnEnable();
        world().QueueStart(*this);
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

void Component::StartSequence(Sequence sequence) {
    // On a dead or inactive owner the sequence is dropped, not kept for later.
    if (!alive() || !owner_->activeInHierarchy()) return;
    world().sequences().Start(*this, std::move(sequence), world().time());
}

void Component::StopAllSequences() {
    world().sequences().StopOwnedBy(*this);
}

}  // namespace engine
