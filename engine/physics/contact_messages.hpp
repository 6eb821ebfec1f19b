#pragma once
// Contact and trigger notifications for every live component of an object, disabled ones
// included, in component order. The physics world sends them after each step; components
// that forward notifications (to a parent, say) send them the same way.

namespace engine {

class Collider2D;
class GameObject;
struct Collision2D;

void SendCollisionEnter(GameObject& target, const Collision2D& collision);
void SendCollisionExit(GameObject& target, const Collision2D& collision);
void SendTriggerEnter(GameObject& target, Collider2D& other);
void SendTriggerExit(GameObject& target, Collider2D& other);

}  // namespace engine
