/*
 * Passes physics messages one level up the hierarchy. The two handlers test IsTrigger in opposite
 * ways, so an instance forwards one kind only, and an object without a parent forwards nothing.
 */
#include "game/physics/send_collision_to_parent.hpp"

#include "engine/physics/contact_messages.hpp"

namespace game {

ENGINE_COMPONENT(SendCollisionToParent);

void SendCollisionToParent::OnCollisionEnter(const engine::Collision2D& collision) {
    if (engine::Transform* parent = transform().parent(); parent && !IsTrigger)
        engine::SendCollisionEnter(parent->gameObject(), collision);
}

void SendCollisionToParent::OnTriggerEnter(engine::Collider2D& other) {
    if (engine::Transform* parent = transform().parent(); parent && IsTrigger)
        engine::SendTriggerEnter(parent->gameObject(), other);
}

}  // namespace game
