/*
 * Passes a notification to the live components of one object. The four senders share one loop and
 * differ only in the handler they call.
 */
#include "engine/physics/contact_messages.hpp"

#include "engine/core/component.hpp"

namespace engine {

namespace {
// Components added by a handler wait for the next notification.
template <class F>
void ForEachLiveComponent(GameObject& target, F&& call) {
    const auto& components = target.components();
    size_t count = components.size();
    // The starting count leaves out additions, and the second bound covers a list that shrinks: if
    // 3 components become 2, the loop ends at index 2. Liveness is checked just before each call,
    // as an earlier handler may have destroyed the component.
    for (size_t i = 0; i < count && i < components.size(); ++i)
        if (Component& c = *components[i]; c.alive()) call(c);
}
}  // namespace

void SendCollisionEnter(GameObject& target, const Collision2D& collision) {
    ForEachLiveComponent(target, [&](Component& c) { c.OnCollisionEnter(collision); });
}

void SendCollisionExit(GameObject& target, const Collision2D& collision) {
    ForEachLiveComponent(target, [&](Component& c) { c.OnCollisionExit(collision); });
}

void SendTriggerEnter(GameObject& target, Collider2D& other) {
    ForEachLiveComponent(target, [&](Component& c) { c.OnTriggerEnter(other); });
}

void SendTriggerExit(GameObject& target, Collider2D& other) {
    ForEachLiveComponent(target, [&](Component& c) { c.OnTriggerExit(other); });
}

}  // namespace engine
